/*
 * Collects the parameters, states, events and transitions that animators play from, and rejects
 * bad input with std::invalid_argument as it is added. Names are resolved to indices on entry, so
 * states and parameters must be added before the transitions and events that use them. Indices
 * stay valid because the lists are only appended to here. Times are also kept as whole
 * microseconds, the unit animators advance in.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qm {

namespace {

// Rounds to the nearest tick, because a float often lies just beside the decimal it was written
// as: 0.7f is slightly below 0.7 and would be cut to 699,999 instead of 700,000.
int64_t ToTicks(double seconds) { return std::llround(seconds * 1e6); }

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

const char* TypeName(AnimatorController::ParameterType type) {
    switch (type) {
        case AnimatorController::ParameterType::Bool:
            return "bool";
        case AnimatorController::ParameterType::Trigger:
            return "trigger";
        case AnimatorController::ParameterType::Int:
            return "int";
        case AnimatorController::ParameterType::Float:
            return "float";
    }
    return "?";
}

// Animator::ConditionsHold picks the value field by mode without checking that the kind fits, so
// mismatched pairs have to be stopped here. Floats get no equality test, and a trigger can only be
// tested for being set.
bool ModeFits(AnimatorController::ParameterType type, AnimatorController::ConditionMode mode) {
    using M = AnimatorController::ConditionMode;
    switch (type) {
        case AnimatorController::ParameterType::Bool:
            return mode == M::If || mode == M::IfNot;
        case AnimatorController::ParameterType::Trigger:
            return mode == M::If;
        case AnimatorController::ParameterType::Int:
            return mode != M::If && mode != M::IfNot;
        case AnimatorController::ParameterType::Float:
            return mode == M::Greater || mode == M::Less;
    }
    return false;
}

}  // namespace

// Both checks run before the list changes. The position in parameters_ is the index that
// conditions store and animators use for their values.
void AnimatorController::AddParameter(Parameter parameter) {
    if (parameter.name.empty()) throw std::invalid_argument("animator parameter without a name");
    if (ParameterIndex(parameter.name) >= 0)
        throw std::invalid_argument("animator parameter " + Quoted(parameter.name) + " defined twice");
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    Parameter p{std::move(name), ParameterType::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), ParameterType::Trigger});
}

void AnimatorController::AddInt(std::string name, int defaultValue) {
    Parameter p{std::move(name), ParameterType::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    Parameter p{std::move(name), ParameterType::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}

int AnimatorController::AddState(std::string name, float length, bool loop, bool deactivateObjectAtEnd) {
    if (name.empty()) throw std::invalid_argument("animator state without a name");
    if (StateIndex(name) >= 0)
        throw std::invalid_argument("animator state " + Quoted(name) + " defined twice");
    if (!std::isfinite(length) || length < 0)
        throw std::invalid_argument("animator state " + Quoted(name) + ": length must be 0 or more seconds");
    State s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.deactivateObjectAtEnd = deactivateObjectAtEnd;
    s.lengthTicks = ToTicks(length);
    states_.push_back(std::move(s));
    // One list of outgoing transitions per state, at the state's own index, so both vectors must
    // grow together.
    fromState_.emplace_back();
    // The first state added is the default until SetDefaultState names another.
    if (defaultState_ < 0) defaultState_ = 0;
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::AddEvent(std::string_view stateName, std::string name, float time) {
    const int index = RequireState(stateName, "event " + Quoted(name));
    State& s = states_[static_cast<size_t>(index)];
    // Times of exactly 0 and exactly the clip length are accepted. NaN needs the isfinite test,
    // since both comparisons would be false for it.
    if (!std::isfinite(time) || time < 0 || time > s.length)
        throw std::invalid_argument("event " + Quoted(name) + " of state " + Quoted(s.name) + " at " +
                                    std::to_string(time) + " s lies outside the clip (0 to " +
                                    std::to_string(s.length) + " s)");
    Event e{std::move(name), time, std::min(ToTicks(time), s.lengthTicks)};
    // Stable: events at one time fire in the order they were added.
    auto at = std::upper_bound(s.events.begin(), s.events.end(), e.ticks,
                               [](int64_t t, const Event& other) { return t < other.ticks; });
    // Inserting in place keeps the list sorted by ticks, which the search in Animator::QueueEvents
    // depends on.
    s.events.insert(at, std::move(e));
}

int AnimatorController::RequireState(std::string_view name, std::string_view context) const {
    const int index = StateIndex(name);
    if (index < 0) throw std::invalid_argument(std::string(context) + ": no animator state " + Quoted(name));
    return index;
}

AnimatorController::Transition AnimatorController::MakeTransition(int from, std::string_view to,
                                                                  std::vector<Condition> conditions,
                                                                  std::string_view context) const {
    Transition t;
    t.from = from;
    t.to = RequireState(to, context);
    // Stores each parameter's index in the condition, so testing it during a step needs no lookup
    // by name.
    for (Condition& c : conditions) {
        c.parameterIndex = ParameterIndex(c.parameter);
        if (c.parameterIndex < 0)
            throw std::invalid_argument(std::string(context) + ": no animator parameter " +
                                        Quoted(c.parameter));
        const ParameterType type = parameters_[static_cast<size_t>(c.parameterIndex)].type;
        if (!ModeFits(type, c.mode))
            throw std::invalid_argument(std::string(context) + ": condition does not fit the " +
                                        TypeName(type) + " parameter " + Quoted(c.parameter));
    }
    t.conditions = std::move(conditions);
    return t;
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<Condition> conditions) {
    const std::string context = "transition " + Quoted(from) + " -> " + Quoted(to);
    const int fromIndex = RequireState(from, context);
    if (conditions.empty())
        throw std::invalid_argument(context +
                                    ": needs a condition or an exit time, or it would never let go");
    // MakeTransition throws before push_back runs, so a rejected transition leaves the list as it
    // was.
    fromState_[static_cast<size_t>(fromIndex)].push_back(
        MakeTransition(fromIndex, to, std::move(conditions), context));
}

void AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<Condition> conditions, float exitTime) {
    const std::string context = "transition " + Quoted(from) + " -> " + Quoted(to);
    const int fromIndex = RequireState(from, context);
    if (!std::isfinite(exitTime) || exitTime < 0)
        throw std::invalid_argument(context + ": exit time must be 0 or more");
    Transition t = MakeTransition(fromIndex, to, std::move(conditions), context);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    // Exit time counts in lengths of the source clip: 1.5 on a 2 s clip is 3,000,000 ticks. A
    // looping state is then left halfway through its second pass at the earliest, a non-looping
    // one 1 s after its clip ended.
    t.exitTicks = ToTicks(double(exitTime) * double(states_[static_cast<size_t>(fromIndex)].length));
    fromState_[static_cast<size_t>(fromIndex)].push_back(std::move(t));
}

// These go into a list of their own, which the animator tests before the current state's
// transitions. With canTransitionToSelf the target can be restarted while it is playing.
void AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<Condition> conditions,
                                               bool canTransitionToSelf) {
    const std::string context = "transition from any state -> " + Quoted(to);
    if (conditions.empty()) throw std::invalid_argument(context + ": needs a condition");
    Transition t = MakeTransition(kAnyState, to, std::move(conditions), context);
    t.canTransitionToSelf = canTransitionToSelf;
    anyState_.push_back(std::move(t));
}

// Animators read the default when they reset, so one already playing keeps its state until then.
void AnimatorController::SetDefaultState(std::string_view stateName) {
    defaultState_ = RequireState(stateName, "default state");
}

// Returns -1 for no match, which AddState takes as a free name and RequireState as an error.
int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Open is added first and so is the default state. Condition::If fits a trigger and a bool alike,
// so both kinds of Close share the same transitions.
std::shared_ptr<AnimatorController> AnimatorController::Panel(float openSeconds, float closeSeconds,
                                                              bool closeIsTrigger) {
    auto c = std::make_shared<AnimatorController>();
    if (closeIsTrigger)
        c->AddTrigger("Close");
    else
        c->AddBool("Close");
    c->AddState("Open", openSeconds);
    // Loops without an exit transition, so the panel stays here until Close is set.
    c->AddState("Shown", 1.0f, true);
    c->AddState("Closing", closeSeconds, false, true);
    c->AddTransition("Open", "Shown", {}, 1.0f);
    // Has no exit time, so a Close set during the opening goes straight to Closing without passing
    // through Shown.
    c->AddTransition("Open", "Closing", {Condition::If("Close")});
    c->AddTransition("Shown", "Closing", {Condition::If("Close")});
    return c;
}

}  // namespace qm
