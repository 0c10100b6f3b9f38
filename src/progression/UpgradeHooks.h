#pragma once
// Calls the upgrade menus make into parts of the game that are not built yet: sound, analytics and
// the tutorial. Each is called where and when the menus' rules call it; the parts wire themselves
// in here once they exist.

#include <string>

namespace qm {

class UpgradeHooks {
public:
    /// The tutorial's current step, or -1 while there is no tutorial.
    static int TutorialCurrentStep();
    /// Finishes the tutorial's step `step`.
    static void FinishTutorialStep(int step);
    /// The popup-open sound of a panel being shown.
    static void PlayPopupOpenSound();
    /// The coin-spend sound of a purchase.
    static void PlayCoinSpendSound();
    /// The analytics event "upgrade" with the upgrade's type and its new level.
    static void LogUpgradeEvent(const std::string& upgradeType, int newLevel);
};

}  // namespace qm
