#pragma once
// The game scene's menus and popups answering the battle (battle/BattlePanels.h): each call reaches
// the controller's own panel through its scene reference, and does nothing without one.

#include "battle/BattlePanels.h"

namespace qm {

class World;

class ScenePanels final : public BattlePanels {
public:
    /// Makes the panels' side the world's one; the reader of the controller calls it. It holds no
    /// state, so one answers for every world.
    static void Register(World& world);

    void OpenUpgradeMenu(Game& game) override;
    void UpdateUpgradeValues(Game& game) override;
    bool CanUpgradeWallHP(const Game& game) const override;
    void AnnounceTower(Game& game, int newLevel, int gunsOld, int gunsNew, int storageOld, int storageNew) override;

    bool QuestMenuShown(const Game& game) const override;
    void UpdateQuest(Game& game, const std::string& questId) override;
    void ResetQuest(Game& game, const std::string& questId) override;
    std::optional<int> TowerLevelFirstWave(const Game& game) const override;
    bool TowerLevelMenuShown(const Game& game) const override;
    bool CanUpgradeTowerLevel(Game& game) override;

    void OpenRefill(Game& game) override;
    void CloseRefill(Game& game) override;
    void CloseRefillIfNoGems(Game& game) override;
    void ShowAdOffer(Game& game) override;
    void CloseAdOffer(Game& game) override;

    bool DailyMayOpenBySelf(const Game& game) const override;
    void MarkDailyOpenedBySelf(Game& game) override;
    void RequestDailyOpen(Game& game) override;
    bool DailyShown(const Game& game) const override;
    bool RateMayAsk(const Game& game) const override;
    void MarkRateAsked(Game& game) override;
    void RequestRateOpen(Game& game) override;
};

}  // namespace qm
