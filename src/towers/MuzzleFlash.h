#pragma once
// Shows a child picture between two animation events of the animator on the same object: the muzzle
// flash of a tower's "Shooting" state, the glow of its "Refill" state.

#include "engine/FieldTable.h"
#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"

#include <string>

namespace qm {

class MuzzleFlash : public ComponentOf<MuzzleFlash>, public AnimationEventReceiver {
public:
    std::string flashPath = "Flash";
    std::string showEvent = "FlashOn";
    std::string hideEvent = "FlashOff";

    template <typename V>
    static void Fields(V& v) {
        v.Value("flashPath", &MuzzleFlash::flashPath);
        v.Value("showEvent", &MuzzleFlash::showEvent);
        v.Value("hideEvent", &MuzzleFlash::hideEvent);
    }

    void Awake() override { Show(false); }
    void OnDisable() override { Show(false); }
    void OnAnimationEvent(const std::string& name) override;

private:
    void Show(bool shown);
};

}  // namespace qm
