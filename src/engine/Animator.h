#pragma once
// Plays an AnimatorController on its object.
//
// Every simulation step, after scheduled calls and before LateUpdate, all animators advance by the
// step's scaled delta (real delta with UpdateMode::UnscaledTime) times `speed`. While advancing they
// only collect what happened: animation events passed, states entered and left, clip ends. All of it
// is then delivered at one point, in order: events to the object's enabled AnimationEventReceiver
// components, entries and exits to the state's behaviours, "deactivate at end" to the object. A long
// step fires every event it passes, once each, across loops and transitions. What the delivered
// calls cause (a Play, a state entered by it) is delivered in the next step.
//
// A trigger stays set until a transition that tests it is taken, which clears it, so one
// SetTrigger makes one transition. Transitions are taken at once (no cross-fades).
//
// Unless keepAnimatorStateOnDisable is set, hiding the object discards the animator's state: it goes
// back to the default state from its start, parameters go back to their defaults and deliveries not
// yet made are dropped. Parameter changes and Play calls while the object is hidden are ignored.

#include "engine/AnimatorController.h"
#include "engine/AnimatorStateInfo.h"
#include "engine/Component.h"
#include "engine/StateMachineBehaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class AnimatorSystem;

class Animator final : public ComponentOf<Animator> {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    /// Shares the controller and copies the settings and behaviours; the copy starts from its default state.
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;

    float speed = 1;  ///< negative speeds are treated as 0
    UpdateMode updateMode = UpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    /// Replaces the controller and starts it from its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. Unknown names and wrong kinds are logged and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Enters the state (leaving and re-entering it when it is the current one) at this many passes
    /// of its clip; on a looping state 2.3 means a third of the way into the third pass.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Back to the default state from its start with default parameters; pending deliveries are dropped.
    void Rebind();

    AnimatorStateInfo GetCurrentStateInfo() const;
    /// Empty without a controller.
    const std::string& CurrentStateName() const;
    float NormalizedTime() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }

    /// Adds a hook to the state with this name; the animator owns it.
    StateMachineBehaviour* AddBehaviour(std::string state, std::unique_ptr<StateMachineBehaviour> behaviour);
    template <typename B, typename... Args>
    B* AddBehaviour(std::string state, Args&&... args) {
        return static_cast<B*>(
            AddBehaviour(std::move(state), std::make_unique<B>(std::forward<Args>(args)...)));
    }
    /// The first behaviour of this type on the state, or nullptr.
    template <typename B>
    B* GetBehaviour(std::string_view state) const {
        for (const auto& [name, b] : behaviours_)
            if (name == state)
                if (auto* t = dynamic_cast<B*>(b.get())) return t;
        return nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };

    void Advance(float seconds);
    void ResetToDefaults();
    void EnterState(int state, double normalizedTime);
    void TakeTransition(const AnimatorController::Transition& t);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    const AnimatorController::Transition* FirstImmediateTransition() const;
    const AnimatorController::Transition* FirstExitTransition(int64_t budget, int64_t& due) const;
    void PlaySegment(int64_t span, bool closedEnd);
    void QueueEvents(int64_t from, int64_t to, bool closedEnd);
    Value* Find(std::string_view name, AnimatorController::ParameterType type, const char* operation);
    const Value* Find(std::string_view name, AnimatorController::ParameterType type,
                      const char* operation) const;
    AnimatorStateInfo InfoOf(int state) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<std::string, std::unique_ptr<StateMachineBehaviour>>> behaviours_;

    AnimatorSystem* system_ = nullptr;  // set while enabled
    std::vector<Value> values_;
    int state_ = -1;
    int64_t position_ =
        0;                // microseconds into the current pass (non-looping: into the clip, may pass its end)
    int64_t passes_ = 0;  // completed passes of a looping state
    bool endReached_ = false;
    double tickCarry_ = 0;  // fraction of a microsecond carried to the next step
    uint32_t epoch_ = 0;    // bumped when the state is discarded
    uint32_t entry_ = 0;    // bumped on every state entry
    bool bound_ = false;    // has a state to keep across deactivation
    bool warnedChain_ = false;
};

}  // namespace qm
