#include "progression/UpgradeHooks.h"

#include "services/AnalyticsManager.h"
#include "ui/SoundManager.h"

namespace qm {

// The tutorial is not in the game yet: no step is ever current.
int UpgradeHooks::TutorialCurrentStep() { return -1; }

void UpgradeHooks::FinishTutorialStep(int) {}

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
