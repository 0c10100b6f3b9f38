/*
 * Steps a state machine through time in whole microseconds and queues what happens on the way for
 * later delivery. Advance turns a step's seconds into a tick budget, then alternates between
 * choosing a transition and playing the clip up to it until the budget is spent. Entries, exits,
 * events and clip ends go to the AnimatorSystem, which is held only between OnEnable and
 * OnDisable. The controller is read-only here; parameter values, state and position belong to each
 * animator.
 */
#include "engine/Animator.h"

#include "engine/AnimatorSystem.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// State changes one step may make before the rest of the step is dropped: a cycle of transitions
// that are all due at once would otherwise never end.
constexpr int kMaxTransitionsPerStep = 16;
// Passes of a looping clip whose events one step fires; beyond that whole passes are skipped.
constexpr int kMaxPassesWithEvents = 64;

const std::string kNoState;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {}

// State, values and bound_ are not copied, so the first OnEnable of the copy rebinds it.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      controller_(other.controller_) {
    behaviours_.reserve(other.behaviours_.size());
    for (const auto& [name, b] : other.behaviours_) behaviours_.emplace_back(name, b->Clone());
}

// While disabled there is no system to queue an entry with, so values and state are only reset.
// That also clears bound_, which makes the next OnEnable rebind even with
// keepAnimatorStateOnDisable set.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    if (system_)
        Rebind();
    else
        ResetToDefaults();
}

void Animator::OnEnable() {
    system_ = &world().System<AnimatorSystem>();
    system_->Register(this);
    // A kept state is resumed only when there is one to resume, and resuming queues no new Enter.
    if (!bound_ || !keepAnimatorStateOnDisable) Rebind();
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(this);
    system_ = nullptr;
    if (!keepAnimatorStateOnDisable) ResetToDefaults();
}

// Leaves the animator unbound, with one value per controller parameter in the same order, because
// Find and ConditionsHold use one index for both lists. Without a controller the values stay empty
// and the state -1.
void Animator::ResetToDefaults() {
    ++epoch_;
    values_.clear();
    state_ = -1;
    position_ = passes_ = 0;
    endReached_ = false;
    tickCarry_ = 0;
    bound_ = false;
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        values_.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
    state_ = controller_->defaultState();
}

void Animator::Rebind() {
    ResetToDefaults();
    if (!controller_ || state_ < 0) return;
    const int initial = state_;
    state_ = -1;  // nothing to leave
    EnterState(initial, 0);
    bound_ = true;
}

void Animator::EnterState(int state, double normalizedTime) {
    // The exit is queued before state_ changes, since NormalizedTime reads the state being left.
    // Re-entering the current state also queues an exit and an entry.
    if (state_ >= 0 && system_)
        system_->Queue(*this, AnimatorSystem::Kind::Exit, state_, 0, NormalizedTime());
    state_ = state;
    ++entry_;
    endReached_ = false;
    const auto& s = controller_->state(state);
    // Time 2.3 on a looping clip of 1,000,000 ticks gives start 2,300,000, so 2 passes and
    // position 300,000. A non-looping clip keeps the whole 2,300,000 and reports its end in the
    // next segment played.
    const int64_t start = std::llround(std::max(0.0, normalizedTime) * double(s.lengthTicks));
    if (s.loop && s.lengthTicks > 0) {
        passes_ = start / s.lengthTicks;
        position_ = start % s.lengthTicks;
    } else {
        passes_ = 0;
        position_ = start;
    }
    if (system_) system_->Queue(*this, AnimatorSystem::Kind::Enter, state_, 0, NormalizedTime());
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!system_ || !controller_) return;
    const int index = controller_->StateIndex(stateName);
    if (index < 0) {
        LogWarning("Animator on '" + gameObject().Path() + "': Play of unknown state '" +
                   std::string(stateName) + "'");
        return;
    }
    EnterState(index, normalizedTime);
}

// Parameters.

const Animator::Value* Animator::Find(std::string_view name, Type type, const char* operation) const {
    if (!controller_) return nullptr;
    const int index = controller_->ParameterIndex(name);
    // The size check refuses a parameter that has no slot because values_ has not been filled
    // since it was added.
    const bool fits = index >= 0 && controller_->parameters()[static_cast<size_t>(index)].type == type &&
                      static_cast<size_t>(index) < values_.size();
    if (!fits) {
        LogWarning("Animator on '" + gameObject().Path() + "': " + operation + " '" + std::string(name) +
                   "': " + (index < 0 ? "no such parameter" : "parameter of another kind"));
        return nullptr;
    }
    return &values_[static_cast<size_t>(index)];
}

Animator::Value* Animator::Find(std::string_view name, Type type, const char* operation) {
    return const_cast<Value*>(std::as_const(*this).Find(name, type, operation));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!system_) return;
    if (Value* v = Find(name, Type::Bool, "SetBool")) v->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, Type::Bool, "GetBool");
    return v && v->b;
}

void Animator::SetTrigger(std::string_view name) {
    if (!system_) return;
    if (Value* v = Find(name, Type::Trigger, "SetTrigger")) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, Type::Trigger, "ResetTrigger")) v->b = false;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (!system_) return;
    if (Value* v = Find(name, Type::Int, "SetInteger")) v->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, Type::Int, "GetInteger");
    return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!system_) return;
    if (Value* v = Find(name, Type::Float, "SetFloat")) v->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, Type::Float, "GetFloat");
    return v ? v->f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

// State queries.

AnimatorStateInfo Animator::InfoOf(int state) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const auto& s = controller_->state(state);
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    if (state == state_) {
        info.normalizedTime = NormalizedTime();
        info.finished = !s.loop && endReached_;
    }
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return InfoOf(state_); }

const std::string& Animator::CurrentStateName() const {
    return controller_ && state_ >= 0 ? controller_->state(state_).name : kNoState;
}

float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const auto& s = controller_->state(state_);
    // Avoids a division by zero: an empty clip counts as 0 until its end is reached and as 1
    // afterwards, or at once when it loops.
    if (s.lengthTicks == 0) return endReached_ || s.loop ? 1.0f : 0.0f;
    return static_cast<float>((double(passes_) * double(s.lengthTicks) + double(position_)) /
                              double(s.lengthTicks));
}

StateMachineBehaviour* Animator::AddBehaviour(std::string state,
                                              std::unique_ptr<StateMachineBehaviour> behaviour) {
    // Taken before ownership moves into the list; it stays valid when the list grows, because only
    // the unique_ptr moves.
    StateMachineBehaviour* raw = behaviour.get();
    behaviours_.emplace_back(std::move(state), std::move(behaviour));
    return raw;
}

// Advancing.

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    // An empty list passes, which a transition with nothing but an exit time relies on.
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameterIndex)];
        const Type type = controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type;
        const float number = type == Type::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case Mode::If:
                holds = v.b;
                break;
            case Mode::IfNot:
                holds = !v.b;
                break;
            case Mode::Greater:
                holds = number > c.threshold;
                break;
            case Mode::Less:
                holds = number < c.threshold;
                break;
            case Mode::Equals:
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case Mode::NotEqual:
                holds = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Any-state transitions go before the state's own, and within each list the first added wins.
// Without the self check a bool that stays true would re-enter its target state again and again.
const AnimatorController::Transition* Animator::FirstImmediateTransition() const {
    for (const auto& t : controller_->anyStateTransitions())
        if ((t.to != state_ || t.canTransitionToSelf) && ConditionsHold(t)) return &t;
    for (const auto& t : controller_->TransitionsFrom(state_))
        if (!t.hasExitTime && ConditionsHold(t)) return &t;
    return nullptr;
}

// Finds the exit transition that falls due soonest within the budget; on a tie the one added first
// stays, as the comparison is strict. due is written only when one is found. Conditions are tested
// with the values as they stand now.
const AnimatorController::Transition* Animator::FirstExitTransition(int64_t budget, int64_t& due) const {
    const auto& s = controller_->state(state_);
    const int64_t length = s.lengthTicks;
    const AnimatorController::Transition* best = nullptr;
    for (const auto& t : controller_->TransitionsFrom(state_)) {
        if (!t.hasExitTime) continue;
        int64_t wait;
        if (!s.loop || length == 0) {
            wait = std::max<int64_t>(0, t.exitTicks - position_);
        } else {
            // Due at the exit point and at the same point of every later pass.
            const int64_t now = passes_ * length + position_;
            const int64_t late = now - t.exitTicks;
            // With length 1,000,000, exit at 250,000 and now at 1,600,000, late is 1,350,000,
            // which is 350,000 into the cycle, so the wait is 650,000. The outer remainder turns a
            // full length into 0 when now lies exactly on the point.
            wait = late <= 0 ? -late : (length - late % length) % length;
        }
        if (wait <= budget && (!best || wait < due) && ConditionsHold(t)) {
            best = &t;
            due = wait;
        }
    }
    return best;
}

void Animator::TakeTransition(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type == Type::Trigger)
            values_[static_cast<size_t>(c.parameterIndex)].b = false;
    EnterState(t.to, 0);
}

// Queues the events from "from" up to "to", including "to" only with closedEnd. A segment that
// stays in its state ends open and the next one starts on the same tick, so an event on the border
// fires once. The binary search needs the events sorted by ticks, as AddEvent keeps them.
void Animator::QueueEvents(int64_t from, int64_t to, bool closedEnd) {
    const auto& events = controller_->state(state_).events;
    auto it = std::lower_bound(events.begin(), events.end(), from,
                               [](const AnimatorController::Event& e, int64_t t) { return e.ticks < t; });
    for (; it != events.end(); ++it) {
        if (it->ticks > to || (!closedEnd && it->ticks == to)) break;
        system_->Queue(*this, AnimatorSystem::Kind::Event, state_, static_cast<int>(it - events.begin()));
    }
}

void Animator::PlaySegment(int64_t span, bool closedEnd) {
    const auto& s = controller_->state(state_);
    const int64_t length = s.lengthTicks;
    if (!s.loop || length == 0) {
        const int64_t end = position_ + span;
        if (!endReached_) {
            const bool reachesEnd = end >= length;
            // The clip's end is included even in an open segment, since no later one would fire an
            // event lying exactly there.
            QueueEvents(position_, std::min(end, length), closedEnd || reachesEnd);
            if (reachesEnd) {
                endReached_ = true;
                system_->Queue(*this, AnimatorSystem::Kind::End, state_);
            }
        }
        // Keeps counting past the end, so that exit times above 1 still come due.
        position_ = end;
        return;
    }
    // With length 1,000,000, position 900,000 and span 2,300,000, three passes end, leaving spans
    // of 2,200,000, 1,200,000 and 200,000; position_ ends at 200,000.
    for (int pass = 0;; ++pass) {
        const int64_t toEnd = length - position_;
        if (span < toEnd) {
            QueueEvents(position_, position_ + span, closedEnd);
            position_ += span;
            return;
        }
        // This pass ends within the segment; the next one starts at 0.
        if (pass < kMaxPassesWithEvents) QueueEvents(position_, length, true);
        span -= toEnd;
        position_ = 0;
        ++passes_;
        // From here on whole passes are only counted, which bounds the loop; the remainder,
        // shorter than the clip, still fires its events.
        if (pass + 1 >= kMaxPassesWithEvents && span >= length) {
            passes_ += span / length;
            span %= length;
        }
        if (span == 0) return;  // a transition due right at the wrap leaves before the new pass
    }
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0 || !system_) return;
    // A bad speed (infinite, NaN, negative) must not overflow the microsecond count.
    double raw = double(seconds) * double(speed) * 1e6;
    if (!(raw > 0)) raw = 0;
    // A step of 1/60 s at speed 1 is about 16,666.67 ticks: 16,666 are played and about 0.67 is
    // carried, so short steps lose no time.
    const double exact = std::min(raw, 1e15) + tickCarry_;
    int64_t budget = static_cast<int64_t>(std::floor(exact));
    tickCarry_ = exact - double(budget);
    for (int changes = 0;; ++changes) {
        if (changes == kMaxTransitionsPerStep) {
            if (!warnedChain_)
                LogWarning("Animator on '" + gameObject().Path() + "': more than " +
                           std::to_string(kMaxTransitionsPerStep) +
                           " transitions in one step (a cycle?); the rest of the step is dropped");
            warnedChain_ = true;
            return;
        }
        // Immediate transitions use no budget and win over an exit transition due at the same
        // tick.
        if (const auto* t = FirstImmediateTransition()) {
            TakeTransition(*t);
            continue;
        }
        int64_t due = 0;
        if (const auto* t = FirstExitTransition(budget, due)) {
            // Closed, because the state is left at this tick and its events there would otherwise
            // be lost.
            PlaySegment(due, true);
            budget -= due;
            TakeTransition(*t);
            continue;
        }
        PlaySegment(budget, false);
        return;
    }
}

}  // namespace qm
