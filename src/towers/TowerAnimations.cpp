/*
 * Builds the two tower state machines from one pattern, an idle state and a triggered state with
 * flash events, and hands them out by name.
 */
#include "towers/TowerAnimations.h"

namespace qm {

std::shared_ptr<AnimatorController> TowerAnimations::Pulse(const char* trigger, const char* state,
                                                           float length, float flashOff) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(trigger);
    c->AddState("Idle", 1, true);
    c->AddState(state, length);
    c->AddEvent(state, "FlashOn", 0.001f);
    c->AddEvent(state, "FlashOff", flashOff);
    // A trigger while the state plays starts it over, so each shot shows its own flash.
    c->AddAnyStateTransition(state, {AnimatorController::Condition::If(trigger)}, true);
    c->AddTransition(state, "Idle", {}, 1);
    return c;
}

std::shared_ptr<const AnimatorController> TowerAnimations::Controller(std::string_view name) {
    // Built on the first call and shared by later ones; the pointer to const keeps callers from
    // changing a controller that other towers use.
    static const std::shared_ptr<const AnimatorController> gun = Pulse("Shooting", "Shoot", 0.12f, 0.09f);
    static const std::shared_ptr<const AnimatorController> refill = Pulse("Refill", "Pulse", 0.35f, 0.3f);
    if (name == kGun) return gun;
    if (name == kRefill) return refill;
    return nullptr;
}

}  // namespace qm
