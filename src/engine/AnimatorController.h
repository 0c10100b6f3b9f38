#pragma once
// An animation state machine as data, shared (immutable) by every animator that plays it.
//
// States have a clip length in seconds, a loop flag and named events at times within the clip.
// Transitions test bool, trigger, int and float parameters; a transition from a state may also wait
// for an exit time (in passes of the clip: 1 is the end of the first pass). Transitions from any state
// are tested before the current state's own, each list in the order it was built.
//
// The builder checks names as it goes and throws std::invalid_argument naming the fault, so scene
// content that misspells a state or parameter fails when it is read, not when a zombie dies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class AnimatorController {
public:
    enum class ParameterType { Bool, Trigger, Int, Float };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultBool = false;
        int defaultInt = 0;
        float defaultFloat = 0;
    };

    struct Event {
        std::string name;
        float time = 0;     ///< seconds from the start of the clip, 0 to the clip length
        int64_t ticks = 0;  ///< the same in microseconds, filled in by AddEvent
    };

    struct State {
        std::string name;
        float length = 1;  ///< seconds
        bool loop = false;
        /// Hides the object when a non-looping clip reaches its end (a panel's closing state),
        /// unless a transition has left the state by the delivery point.
        bool deactivateObjectAtEnd = false;
        std::vector<Event> events;  ///< kept sorted by time
        int64_t lengthTicks = 0;    ///< filled in by AddState
    };

    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
        int parameterIndex = -1;  ///< filled in by AddTransition

        /// A bool is true, or a trigger is set.
        static Condition If(std::string name) { return {std::move(name), ConditionMode::If}; }
        static Condition IfNot(std::string name) { return {std::move(name), ConditionMode::IfNot}; }
        static Condition Greater(std::string name, float v) {
            return {std::move(name), ConditionMode::Greater, v};
        }
        static Condition Less(std::string name, float v) { return {std::move(name), ConditionMode::Less, v}; }
        static Condition Equals(std::string name, int v) {
            return {std::move(name), ConditionMode::Equals, static_cast<float>(v)};
        }
        static Condition NotEqual(std::string name, int v) {
            return {std::move(name), ConditionMode::NotEqual, static_cast<float>(v)};
        }
    };

    static constexpr int kAnyState = -1;

    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;     ///< passes of the from-state's clip
        int64_t exitTicks = 0;  ///< the same in microseconds of that clip, filled in by AddTransition
        bool canTransitionToSelf = false;  ///< any-state transitions only
    };

    // Building. Parameters and states come before the transitions that name them.
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    void AddInt(std::string name, int defaultValue = 0);
    void AddFloat(std::string name, float defaultValue = 0);
    /// The first state added is the default state until SetDefaultState says otherwise.
    int AddState(std::string name, float length, bool loop = false, bool deactivateObjectAtEnd = false);
    void AddEvent(std::string_view state, std::string name, float time);
    void AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions);
    /// Waits until `exitTime` passes of `from` have played (on a looping state: at that point of
    /// every later pass too) and the conditions hold.
    void AddTransition(std::string_view from, std::string_view to, std::vector<Condition> conditions,
                       float exitTime);
    /// Tested before any state's own transitions. Without canTransitionToSelf it never restarts the
    /// state it leads to, so a "Destroyed" bool that stays true plays the death once.
    void AddAnyStateTransition(std::string_view to, std::vector<Condition> conditions,
                               bool canTransitionToSelf = false);
    void SetDefaultState(std::string_view state);

    // Reading.
    int StateIndex(std::string_view name) const;      ///< -1 when there is none
    int ParameterIndex(std::string_view name) const;  ///< -1 when there is none
    const State& state(int index) const { return states_[static_cast<size_t>(index)]; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    int defaultState() const { return defaultState_; }
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    const std::vector<Transition>& TransitionsFrom(int state) const {
        return fromState_[static_cast<size_t>(state)];
    }

    /// A panel that plays "Open" once, then loops "Shown"; the parameter "Close" (a bool, or a
    /// trigger when closeIsTrigger) plays "Closing", whose end hides the panel's object. As the
    /// animator discards its state when the object is hidden, showing the panel again opens it anew.
    static std::shared_ptr<AnimatorController> Panel(float openSeconds, float closeSeconds,
                                                     bool closeIsTrigger = false);

private:
    void AddParameter(Parameter parameter);
    int RequireState(std::string_view name, std::string_view context) const;
    Transition MakeTransition(int from, std::string_view to, std::vector<Condition> conditions,
                              std::string_view context) const;

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    std::vector<std::vector<Transition>> fromState_;  // per state
    int defaultState_ = -1;
};

}  // namespace qm
