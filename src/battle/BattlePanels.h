#pragma once
// What the battle asks of the menus and popups built on it (the upgrade menus, the quest and tower level
// menus, the ammunition refill, the ad offer, the daily and rating popups), in one place. Owned here,
// below them: the scene that links the controller to its panels (the Game reader) registers their side,
// progression/ScenePanels, as its world's one. Each call acts on the controller's own panel and does
// nothing when the scene has none, so a world without the registration behaves as one without panels.

#include <optional>
#include <string>

namespace qm {

class Game;

class BattlePanels {
public:
    virtual ~BattlePanels() = default;

    // Upgrade menus.
    /// The crafter's upgrade menu opens.
    virtual void OpenUpgradeMenu(Game& game) = 0;
    /// The upgrade and wall menus' price buttons follow the balance.
    virtual void UpdateUpgradeValues(Game& game) = 0;
    virtual bool CanUpgradeWallHP(const Game& game) const = 0;
    /// A merge reached a tower level never built before.
    virtual void AnnounceTower(Game& game, int newLevel, int gunsOld, int gunsNew, int storageOld,
                               int storageNew) = 0;

    // Quests and the tower level menu.
    virtual bool QuestMenuShown(const Game& game) const = 0;
    /// A quest's counter moved: the quest menu's cell shows it while the menu is shown.
    virtual void UpdateQuest(Game& game, const std::string& questId) = 0;
    /// A quest's step was completed: its cell starts again from the new step.
    virtual void ResetQuest(Game& game, const std::string& questId) = 0;
    /// The wave that unlocks the tower level menu's first purchase; none without unlocking waves.
    virtual std::optional<int> TowerLevelFirstWave(const Game& game) const = 0;
    virtual bool TowerLevelMenuShown(const Game& game) const = 0;
    virtual bool CanUpgradeTowerLevel(Game& game) = 0;

    // Ammunition refill and ad offer.
    virtual void OpenRefill(Game& game) = 0;
    virtual void CloseRefill(Game& game) = 0;
    /// The refill offer cannot be paid with fewer than one gem left.
    virtual void CloseRefillIfNoGems(Game& game) = 0;
    virtual void ShowAdOffer(Game& game) = 0;
    virtual void CloseAdOffer(Game& game) = 0;

    // Popups that open by themselves: the daily reward calendar and the rating prompt.
    /// The calendar is in the scene and has not opened by itself in it yet.
    virtual bool DailyMayOpenBySelf(const Game& game) const = 0;
    virtual void MarkDailyOpenedBySelf(Game& game) = 0;
    /// The calendar takes its turn on the popup stack.
    virtual void RequestDailyOpen(Game& game) = 0;
    virtual bool DailyShown(const Game& game) const = 0;
    /// The rating prompt is in the scene and was not asked in it yet.
    virtual bool RateMayAsk(const Game& game) const = 0;
    virtual void MarkRateAsked(Game& game) = 0;
    /// The rating prompt takes its turn on the popup stack.
    virtual void RequestRateOpen(Game& game) = 0;
};

}  // namespace qm
