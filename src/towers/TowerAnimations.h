#pragma once
// The animation state machines of a tower, shared by every copy of the template.
//
// "tower_gun", on each level picture: "Idle" until the trigger "Shooting", then "Shoot", whose events
// "FlashOn" and "FlashOff" show and hide the muzzle flash (MuzzleFlash). "tower_refill", on the
// refill marker: the same with the trigger "Refill" and the state "Pulse".

#include "engine/AnimatorController.h"

#include <memory>
#include <string_view>

namespace qm {

class TowerAnimations {
public:
    static constexpr std::string_view kGun = "tower_gun";
    static constexpr std::string_view kRefill = "tower_refill";

    /// By name as scene content gives it; nullptr for other names.
    static std::shared_ptr<const AnimatorController> Controller(std::string_view name);

private:
    static std::shared_ptr<AnimatorController> Pulse(const char* trigger, const char* state, float length,
                                                     float flashOff);
};

}  // namespace qm
