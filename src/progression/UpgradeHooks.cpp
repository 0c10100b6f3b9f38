/*
 * Forwards sound, analytics and tutorial calls to whichever singleton exists at the moment of the
 * call. When the target is null the call is dropped, so menus can call these without checking
 * first.
 */
#include "progression/UpgradeHooks.h"

#include "battle/Game.h"
#include "services/AnalyticsManager.h"
#include "ui/SoundManager.h"
#include "ui/Tutorial.h"

namespace qm {

int UpgradeHooks::TutorialCurrentStep() {
    const Game* game = Game::instance;
    const Tutorial* tutorial = game ? game->tutorial.Get() : nullptr;
    return tutorial ? tutorial->curStep : -1;
}

void UpgradeHooks::FinishTutorialStep(int step) {
    Game* game = Game::instance;
    Tutorial* tutorial = game ? game->tutorial.Get() : nullptr;
    // Acts only when the tutorial stands at exactly this step, so a repeated or late call cannot
    // finish a different one.
    if (tutorial && tutorial->curStep == step) tutorial->FinishStep();
}

void UpgradeHooks::PlayPopupOpenSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayPopupOpenSound();
}

void UpgradeHooks::PlayCoinSpendSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayCoinsSpendSound();
}

void UpgradeHooks::LogUpgradeEvent(const std::string& upgradeType, int newLevel) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent("upgrade", upgradeType, newLevel);
}

}  // namespace qm
