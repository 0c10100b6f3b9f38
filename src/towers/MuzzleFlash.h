#pragma once
// Shows a child picture between two animation events of the animator on the same object: the muzzle
// flash of a tower's "Shooting" state, the glow of its "Refill" state.

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"

#include <string>

namespace qm {

class MuzzleFlash : public ComponentOf<MuzzleFlash>, public AnimationEventReceiver {
public:
    std::string flashPath = "Flash";
    std::string showEvent = "FlashOn";
    std::string hideEvent = "FlashOff";

    void Awake() override { Show(false); }
    void OnDisable() override { Show(false); }
    void OnAnimationEvent(const std::string& name) override;

private:
    void Show(bool shown);
};

}  // namespace qm
