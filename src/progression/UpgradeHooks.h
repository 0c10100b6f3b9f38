#pragma once
// The upgrade menus' calls into sound, analytics and the tutorial, in one place. Each is called where
// and when the menus' rules call it; the tutorial wires itself in here once it exists.

#include <string>

namespace qm {

class World;

class UpgradeHooks {
public:
    /// The tutorial's current step, or -1 while there is no tutorial.
    static int TutorialCurrentStep(World& world);
    /// Finishes the tutorial's step `step`.
    static void FinishTutorialStep(World& world, int step);
    /// The popup-open sound of a panel being shown.
    static void PlayPopupOpenSound(World& world);
    /// The coin-spend sound of a purchase.
    static void PlayCoinSpendSound(World& world);
    /// The analytics event "upgrade" with the upgrade's type and its new level.
    static void LogUpgradeEvent(World& world, const std::string& upgradeType, int newLevel);
};

}  // namespace qm
