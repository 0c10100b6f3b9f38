#pragma once
// Implemented by components that react to named animation events ("Attack", "Death", "PickUp"). The
// animator on the same object calls every enabled receiver there, at the delivery point of the step.

#include <string>

namespace qm {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace qm
