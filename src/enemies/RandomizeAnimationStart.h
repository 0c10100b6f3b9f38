#pragma once
// On an animation state: the first time the state is entered it restarts at a random point, so that
// the many copies of one zombie do not walk in step. Later entries (a pooled zombie coming back)
// keep the phase it got.

#include "engine/StateMachineBehaviour.h"

namespace qm {

class RandomizeAnimationStart : public StateMachineBehaviourOf<RandomizeAnimationStart> {
public:
    bool _started = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

}  // namespace qm
