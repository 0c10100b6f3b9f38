/*
 * On first entry jumps to a random time, setting its flag before Play so a nested entry returns.
 */
#include "enemies/RandomizeAnimationStart.h"

#include "engine/Animator.h"
#include "engine/Random.h"

namespace qm {

void RandomizeAnimationStart::OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    if (_started) return;
    _started = true;
    animator.Play(state.name, GlobalRandom().Range(0.0f, state.length));
}

}  // namespace qm
