#pragma once
// The wall menu: the wall's hit points, a header with the progress towards the next wall level,
// and a gem bonus each time a new wall level is reached.

#include "engine/FieldTable.h"
#include "progression/UpgradePanel.h"

#include "engine/Routine.h"

namespace qm {

class Image;

class UpgradeWall : public ComponentOf<UpgradeWall, UpgradePanel> {
public:
    static constexpr const char* kWallUpgrade = "wall_hp";
    /// The bonus popup shows this long after the purchase that earned it, in seconds of game time.
    static constexpr float kBonusDelay = 1;

    Handle<Label> progressText;
    Handle<Image> progressFill;
    Handle<Label> textCurLevel;
    Handle<Label> textNextLevel;
    ObjectRef rewardPopup;
    Handle<Label> rewardTextDiamond;

    template <typename V>
    static void Fields(V& v) {
        UpgradePanel::Fields(v);
        v.Link("progressText", &UpgradeWall::progressText);
        v.Link("progressFill", &UpgradeWall::progressFill);
        v.Link("textCurLevel", &UpgradeWall::textCurLevel);
        v.Link("textNextLevel", &UpgradeWall::textNextLevel);
        v.Link("rewardPopup", &UpgradeWall::rewardPopup);
        v.Link("rewardTextDiamond", &UpgradeWall::rewardTextDiamond);
        v.Require([](const UpgradeWall& w) { return w.icons.size() >= 1; }, "\"icons\" needs at least 1 pictures");
    }
    int rewardDiamond = 0;

    UpgradeWall() { category = kWallCategory; }

    std::string GetIcon(const std::string& upgradeType) const override;
    /// The next wall level can be bought now: below the maximum, enough coins, and enough gems where
    /// the upgrade is priced in gems. The wall badge follows it.
    bool CanUpgradeWallHP() const;
    /// Hides the bonus popup.
    void CloseReward();

protected:
    void OnShown() override;
    void BeforeUpdateValues() override;
    bool ShowsLevelLabel() const override { return false; }
    bool StripsBeforeFormat() const override { return false; }
    void AfterPurchase(const qm::Upgrade& upgrade, int newLevel) override;
    int PopupLevel(int newLevel) const override;

private:
    int StepsPerLevel() const;
    Routine ShowBonus();
};

}  // namespace qm
