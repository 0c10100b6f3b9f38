#include "progression/UpgradeHooks.h"

namespace qm {

int UpgradeHooks::TutorialCurrentStep() { return -1; }

void UpgradeHooks::FinishTutorialStep(int) {}

void UpgradeHooks::PlayPopupOpenSound() {}

void UpgradeHooks::PlayCoinSpendSound() {}

void UpgradeHooks::LogUpgradeEvent(const std::string&, int) {}

}  // namespace qm
