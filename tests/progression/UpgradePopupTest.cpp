/*
 * Checks the popup that both pays out rewards and announces upgrades. SetupReward credits the
 * amount, saves and shows it in one call, whereas SetupUpgrade just displays the texts it is
 * given. Both use the same popup object, so the later call has to clear away what the earlier one
 * showed. Amounts build on the 200 coins and 20 gems of a first start.
 */
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "progression/UpgradePopup.h"

#include "engine/Label.h"

namespace qm {
namespace {

using test::BattleHarness;

// Throws when the link is empty, so a scene without the popup fails with a clear message instead
// of a null access.
UpgradePopup& PopupOf(BattleHarness& h) {
    UpgradePopup* p = h.game().upgradePopup.Get();
    if (!p) throw std::runtime_error("the scene has no upgrade popup");
    return *p;
}

TEST(UpgradePopup, ARewardIsCreditedOnceSavedAndShown) {
    struct Case {
        const char* type;
        float amount;
        float money, gems;  // after the reward, from 200 coins and 20 gems
        const char* state;
        const char* shownAmount;
    };
    // The popup's state is empty for a type that is not a currency, and no amount is compared
    // then. A negative amount is shown and paid as 0, so the 200 coins stay.
    const Case cases[] = {
        {"coins", 1500, 1700, 20, "rewardCoin", "1500 "},
        {"gems", 5, 200, 25, "rewardGem", "5 "},
        {"gold", 100, 200, 20, "", nullptr},   // not a currency: shown, nothing paid
        {"coins", -50, 200, 20, "rewardCoin", "0 "},  // a reward never takes anything
    };
    for (const Case& c : cases) {
        BattleHarness h;  // a first start: 200 coins, 20 gems
        UpgradePopup& popup = PopupOf(h);
        popup.SetupReward(c.type, c.amount);
        EXPECT_TRUE(popup.gameObject().activeSelf()) << c.type;
        EXPECT_EQ(popup.ShownState(), c.state) << c.type;
        EXPECT_EQ(popup.textTitle->PlainText(), "Reward") << c.type;
        EXPECT_FALSE(popup.info1.root->activeSelf()) << c.type;
        EXPECT_FALSE(popup.info2.root->activeSelf()) << c.type;
        EXPECT_EQ(h.dm().data.money, c.money) << c.type;
        EXPECT_EQ(h.dm().data.gems, c.gems) << c.type;
        // A first start may have no file yet. That is accepted only if nothing was due, when the
        // expected balances still add up to 200 + 20 = 220; 1500 coins would make it 1720 and
        // fail.
        if (h.SaveFileExists()) {
            EXPECT_EQ(h.SavedState().money, c.money) << c.type << ": on disk at once";
            EXPECT_EQ(h.SavedState().gems, c.gems) << c.type << ": on disk at once";
        } else {
            EXPECT_EQ(c.money + c.gems, 220) << c.type << ": a payment must be saved at once";
        }
        if (c.shownAmount) {
            // Coins and gems have a label each; the one belonging to the reward type is read.
            const Label& amount = std::string(c.type) == "gems" ? *popup.textRewardGem : *popup.textRewardCoin;
            EXPECT_EQ(amount.text(), c.shownAmount) << c.type;
        }
        // One more frame runs so that a payment repeated by the popup's own update would show up.
        h.Frames(1);
        EXPECT_EQ(h.dm().data.money, c.money) << c.type << ": paid once, not again on later frames";
    }
}

TEST(UpgradePopup, AnUpgradeReplacesAShownRewardAndClosingHidesIt) {
    BattleHarness h;
    UpgradePopup& popup = PopupOf(h);
    popup.SetupReward("gems", 3);
    // No Close in between: the upgrade has to switch off the gem state by itself. One set of stats
    // is given, so the second info block stays hidden.
    popup.SetupUpgrade(1, "", "Damage", "25 dmg", "30 dmg");
    EXPECT_EQ(popup.ShownState(), "upgrade");
    EXPECT_FALSE(popup.stateRewardGem->activeSelf());
    EXPECT_EQ(popup.textTitle->PlainText(), "Upgrade");
    EXPECT_EQ(popup.textTitle->text(), "<bounce>Upgrade</bounce>");
    EXPECT_TRUE(popup.info1.root->activeSelf());
    EXPECT_FALSE(popup.info2.root->activeSelf());
    EXPECT_EQ(popup.info1.title->text(), "Damage");
    EXPECT_EQ(popup.info1.prevStats->text(), "25 dmg");
    EXPECT_EQ(popup.info1.newStats->text(), "30 dmg");
    EXPECT_TRUE(popup.info1.lvlBadge->activeSelf());
    EXPECT_EQ(popup.info1.lvlBadgeText->text(), "Lvl 1");
    // 20 gems at the start plus the 3 of the reward.
    EXPECT_EQ(h.dm().data.gems, 23) << "an upgrade shown after a reward pays nothing more";

    popup.Close();
    EXPECT_TRUE(popup.gameObject().activeSelf()) << "the closing animation plays first";
    // Waits for the animation to switch the object off, but gives up after 120 steps so that a
    // popup that stays open fails instead of hanging.
    EXPECT_TRUE(h.RunUntil([&] { return !popup.gameObject().activeSelf(); }, 120));
}

}  // namespace
}  // namespace qm
