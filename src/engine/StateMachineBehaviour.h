#pragma once
// A hook attached to one state of an animator (Animator::AddBehaviour). Its callbacks run at the
// animator delivery point of the step in which the state was entered or left, in order with the
// animation events. Each animator owns its own copies, so a behaviour may keep per-object flags.

#include "engine/AnimatorStateInfo.h"

#include <memory>

namespace qm {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

/// Gives a behaviour its Clone through its copy constructor.
template <typename Derived>
class StateMachineBehaviourOf : public StateMachineBehaviour {
public:
    std::unique_ptr<StateMachineBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace qm
