#pragma once
// The popup that shows what a purchase changed and announces currency rewards. A reward shown here
// is also paid here: callers of SetupReward never credit it themselves.

#include "engine/FieldTable.h"
#include "progression/InfoPanel.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class Animator;
class Image;
class Label;

class UpgradePopup : public ComponentOf<UpgradePopup> {
public:
    ObjectRef stateTower;
    ObjectRef stateUpgrade;
    ObjectRef stateRewardCoin;
    ObjectRef stateRewardGem;
    Handle<Label> textTitle;

    InfoPanel info1;
    InfoPanel info2;

    Handle<Image> upgradeIcon;
    Handle<Label> textRewardCoin;
    Handle<Label> textRewardGem;
    /// The popup's own closing animation; without one Close hides it at once.
    Handle<Animator> animator;

    template <typename V>
    static void Fields(V& v) {
        v.Panel(&UpgradePopup::animator, PanelAnimation{});
        v.Link("stateTower", &UpgradePopup::stateTower);
        v.Link("stateUpgrade", &UpgradePopup::stateUpgrade);
        v.Link("stateRewardCoin", &UpgradePopup::stateRewardCoin);
        v.Link("stateRewardGem", &UpgradePopup::stateRewardGem);
        v.Link("textTitle", &UpgradePopup::textTitle);
        v.Group("info1", &UpgradePopup::info1);
        v.Group("info2", &UpgradePopup::info2);
        v.Link("upgradeIcon", &UpgradePopup::upgradeIcon);
        v.Link("textRewardCoin", &UpgradePopup::textRewardCoin);
        v.Link("textRewardGem", &UpgradePopup::textRewardGem);
    }

    /// Shows a purchase: the upgrade's title, its value before and after, and the new saved level.
    /// `icon` is a picture name; empty leaves the icon as it is.
    void SetupUpgrade(int newLevel, const std::string& icon, const std::string& title, const std::string& oldStat,
                      const std::string& newStat);
    /// Shows and credits a reward of "coins" or "gems"; another type, or an amount below 0 or not
    /// finite, pays nothing.
    /// Where a reward row stands in the window (its anchor's height): alone, or the upper and
    /// lower of two.
    static constexpr float kMiddleRow = 0.5f, kUpperRow = 0.6f, kLowerRow = 0.38f;
    /// Shows what a store purchase credited (the store has paid it already): the gems, the coins,
    /// or both one above the other.
    void ShowCredited(float gems, float coins);
    void SetupReward(const std::string& rewardType, float amount);
    void Close();

    /// Which state group is shown: "tower", "upgrade", "rewardCoin", "rewardGem", or empty.
    std::string ShownState() const;

private:
    void ShowOnly(const ObjectRef& state);
};

}  // namespace qm
