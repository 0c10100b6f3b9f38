/*
 * Looks up the battle, sound and analytics objects in the world on each call and forwards to them,
 * so callers need no null checks of their own. When the target is absent, an action does nothing
 * and the step query answers -1.
 */
#include "progression/UpgradeHooks.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "services/AnalyticsManager.h"
#include "battle/SoundCues.h"
#include "battle/TutorialLead.h"

namespace qm {

int UpgradeHooks::TutorialCurrentStep(World& world) {
    const Game* game = world.Single<Game>();
    const TutorialLead* tutorial = game ? game->tutorial.Get() : nullptr;
    return tutorial ? tutorial->curStep : -1;
}

void UpgradeHooks::FinishTutorialStep(World& world, int step) {
    Game* game = world.Single<Game>();
    TutorialLead* tutorial = game ? game->tutorial.Get() : nullptr;
    // Only the current step can be finished: with curStep at 7, a call for step 6 changes nothing.
    if (tutorial && tutorial->curStep == step) tutorial->FinishStep();
}

void UpgradeHooks::PlayPopupOpenSound(World& world) {
    if (world.Single<SoundCues>()) world.Single<SoundCues>()->PlayPopupOpenSound();
}

void UpgradeHooks::PlayCoinSpendSound(World& world) {
    if (world.Single<SoundCues>()) world.Single<SoundCues>()->PlayCoinsSpendSound();
}

void UpgradeHooks::LogUpgradeEvent(World& world, const std::string& upgradeType, int newLevel) {
    if (world.Single<AnalyticsManager>()) world.Single<AnalyticsManager>()->LogEvent("upgrade", upgradeType, newLevel);
}

}  // namespace qm
