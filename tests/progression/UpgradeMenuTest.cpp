/*
 * Buys upgrades through the upgrade menu and the wall menu and follows each purchase from the
 * price check to the row, the popup, the battle values and the saved file. A shared fixture holds
 * a battle harness with references to the three panels and sets balances and levels directly in
 * the live data. A level set by hand has to come before the panel is shown, while a balance change
 * also refreshes an open menu. Many cases call Upgrade directly, so the rules are checked in the
 * purchase itself and not just in the button's state.
 */
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradePopup.h"
#include "progression/UpgradeWall.h"
#include "ui/TestLocale.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {
namespace {

using test::BattleHarness;

// Reads the label without its markup tags. A wrong path or an object without a label throws and
// names the path, so a renamed row part is not mistaken for a wrong text.
std::string TextAt(SceneObject& row, const char* path) {
    SceneObject* o = row.Find(path);
    if (!o || !o->GetComponent<Label>()) throw std::runtime_error(std::string("no label at ") + path);
    return o->GetComponent<Label>()->PlainText();
}

// The harness has to stay the first member: members are initialised in the order they are
// declared, and the references below are taken from its game.
struct Menus {
    BattleHarness h;
    UpgradeMenu& menu = *h.game().upgrades;
    UpgradeWall& wall = *h.game().upgradeWall;
    UpgradePopup& popup = *h.game().upgradePopup;

    // Writing the data alone changes nothing on screen; UpdateMoney lets open panels react, which
    // the in-app button's caption depends on when the menu is already showing.
    void SetBalances(float money, float gems) {
        h.dm().data.money = money;
        h.dm().data.gems = gems;
        h.game().UpdateMoney();
    }
    // Writes the live record without saving or refreshing, so the callers set levels before they
    // show a panel.
    void SetLevel(const std::string& type, int level) { UpgradePanel::SavedRecord(h.world(), type).level = level; }
    // Rows are keyed by upgrade type. An unknown type throws from at(), and a row whose object is
    // gone throws here with its type.
    SceneObject& Row(UpgradePanel& panel, const std::string& type) {
        SceneObject* row = panel.upgradesDict.at(type).Get();
        if (!row) throw std::runtime_error("no row for " + type);
        return *row;
    }
    bool Interactable(UpgradePanel& panel, const std::string& type) {
        return Row(panel, type).GetComponent<Button>()->interactable();
    }
};

// The worker tab of the shipped balance, all at level 0: "workers" 2200 coins and 6 gems (priced in
// gems), "speed" 480 coins, "carry" 310 coins.
TEST(UpgradeMenu, TheInAppButtonNamesWhatIsShortForTheDearestRowsBelowTheirMaximum) {
    struct Case {
        const char* what;
        float money, gems;
        bool workersMaxed;
        const char* caption;  // null: hidden
    };
    // "workers" is the dearest row in both currencies, so 2199 coins or 5 gems is one short. Once
    // it is at its maximum, the 480 coins of "speed" set the limit and gems no longer matter: 480
    // coins with no gems hides the button, 479 asks for coins.
    const Case cases[] = {
        {"both currencies short", 2199, 5, false, "Get gems & coins"},
        {"coins short", 2199, 6, false, "Get coins"},
        {"gems short", 2200, 5, false, "Get gems"},
        {"everything affordable", 2200, 6, false, nullptr},
        {"a maxed row is left out", 480, 0, true, nullptr},
        {"the dearest row left is short of coins", 479, 0, true, "Get coins"},
    };
    for (const Case& c : cases) {
        Menus m;
        if (c.workersMaxed) m.SetLevel("workers", UpgradePanel::Configured(m.h.world(), "workers")->MaxLevel());
        m.menu.Show();
        m.menu.ChangeCategory(kWorkerCategory);
        // Set after the menu is open, so the caption and the rows have to follow a balance change
        // without another Show.
        m.SetBalances(c.money, c.gems);
        SceneObject& button = *m.menu.buttonInApp;
        EXPECT_EQ(button.activeSelf(), c.caption != nullptr) << c.what;
        if (c.caption) {
            EXPECT_EQ(m.menu.textInApp->PlainText(), c.caption) << c.what;
            // The raw text carries the tags of the bounce effect, which the plain text leaves out.
            EXPECT_EQ(m.menu.textInApp->text(), std::string("<bounce>") + c.caption + "</bounce>") << c.what;
        }
        // A gem-priced row still needs its coin price to be covered: with 2199 coins and 6 gems it
        // stays disabled.
        EXPECT_EQ(m.Interactable(m.menu, "workers"), !c.workersMaxed && c.money >= 2200 && c.gems >= 6) << c.what;
        EXPECT_EQ(m.Interactable(m.menu, "speed"), c.money >= 480) << c.what;
    }
}

TEST(UpgradeMenu, AMaxedRowShowsNoPriceAndCannotBeBought) {
    Menus m;
    const int max = UpgradePanel::Configured(m.h.world(), "tower_range")->MaxLevel();
    m.SetLevel("tower_range", max);
    // Far more than a price could need, so that the maximum level is the one thing that can stop
    // the purchase.
    m.SetBalances(1e9f, 1e6f);
    m.menu.Show();
    SceneObject& row = m.Row(m.menu, "tower_range");
    EXPECT_EQ(TextAt(row, "TextDescription"), "Upgraded to maximum");
    EXPECT_FALSE(row.Find("Price")->activeSelf());
    EXPECT_FALSE(m.Interactable(m.menu, "tower_range"));
    // Goes past the disabled button, so Upgrade has to refuse by itself and leave both level and
    // coins alone.
    m.menu.Upgrade("tower_range");
    EXPECT_EQ(UpgradePanel::SavedRecord(m.h.world(), "tower_range").level, max);
    EXPECT_EQ(m.h.dm().data.money, 1e9f);
}

// A row's buy box takes the button's disabled look while the player cannot pay for it.
TEST(UpgradeMenu, ARowThePlayerCannotAffordLooksDisabled) {
    Menus m;
    m.SetBalances(479, 0);
    m.menu.Show();
    const Button& button = *m.Row(m.menu, "tower_accuracy").GetComponent<Button>();
    const UIGraphic* price = button.targetGraphic();
    // Compares the objects themselves: the button has to tint the image of the price box, not the
    // row's background. A mismatch ends the test, as the tint checks below would look at the wrong
    // graphic.
    ASSERT_EQ(price, m.Row(m.menu, "tower_accuracy").Find("Price")->GetComponent<Image>()) << "the buy box is tinted";
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(price->tint, button.disabledColor);
    m.SetBalances(480, 0);
    // The button and the graphic found earlier are read again below, so showing the menu a second
    // time has to update the row in place rather than rebuild it.
    m.menu.Show();
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(price->tint, button.normalColor);
}

// "tower_accuracy": 33 % plus 1.5 a level, its first level costs 480 coins.
TEST(UpgradeMenu, APurchaseFromLevelZeroShowsTheNewLevelOnTheRowAndTheSavedLevelOnThePopup) {
    Menus m;
    m.SetBalances(479, 0);
    m.menu.Show();
    SceneObject& row = m.Row(m.menu, "tower_accuracy");
    // The row names the level on offer, one above the saved level: saved 0 reads "Lvl 1", and
    // after the purchase saved 1 reads "Lvl 2".
    EXPECT_EQ(TextAt(row, "TextName/Level/Text"), "Lvl 1");
    EXPECT_EQ(TextAt(row, "Price/Cost/Coins"), "480 ");
    EXPECT_FALSE(row.Find("Price/Cost/Gems")->activeSelf());
    // The range runs from the current value to the next: 33 to 33 + 1.5 = 34.5, then 34.5 to 36
    // once the first level is bought.
    EXPECT_EQ(TextAt(row, "TextDescription"), "Body shots deal at least 33% to 34.5% of the damage");

    m.menu.Upgrade("tower_accuracy");
    EXPECT_EQ(UpgradePanel::SavedRecord(m.h.world(), "tower_accuracy").level, 0) << "one coin short: nothing happens";
    EXPECT_FALSE(m.popup.gameObject().activeSelf());

    m.SetBalances(1000, 0);
    m.menu.Upgrade("tower_accuracy");
    // 1000 coins less the price of 480.
    EXPECT_EQ(m.h.dm().data.money, 520);
    const std::vector<UpgradeData> saved = *m.h.SavedState().upgradeData;
    // Compares whole records, so a wrong level gives 0 and a second record of the same type and
    // level gives 2; both fail.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), UpgradeData{"tower_accuracy", 1}), 1)
        << "the level is in the file the spend saved";
    EXPECT_EQ(m.h.game().towerAccuracy, 34.5f) << "the towers re-read their values";
    EXPECT_EQ(TextAt(row, "TextName/Level/Text"), "Lvl 2");
    EXPECT_EQ(TextAt(row, "TextDescription"), "Body shots deal at least 34.5% to 36% of the damage");
    EXPECT_EQ(m.popup.ShownState(), "upgrade");
    EXPECT_EQ(m.popup.info1LvlBadgeText->text(), "Lvl 2") << "the popup shows the level bought, as the row does";
    EXPECT_EQ(m.popup.info1Title->text(), "Accuracy");
    EXPECT_EQ(m.popup.info1PrevStats->text(), "33 %");
    EXPECT_EQ(m.popup.info1NewStats->text(), "34.5 %");
}

TEST(UpgradeMenu, ThePurchasePopupNamesTheUpgradeAndItsUnitInThePlayersLanguage) {
    Menus m;
    // Set once the scene is built but before the purchase, so the popup has to translate when it
    // is filled. The unit is a key of its own, apart from the number before it.
    test::UseGermanTable({{"Cooldown", "Abklingzeit"}, {"sec", "Sek."}, {"Upgrade", "Verbessert"}});
    ASSERT_NE(UpgradePanel::Configured(m.h.world(), "zombie_emp_cooldown"), nullptr);
    m.SetBalances(1e9f, 1e6f);
    m.menu.Upgrade("zombie_emp_cooldown");
    ASSERT_EQ(m.popup.ShownState(), "upgrade");
    EXPECT_EQ(m.popup.textTitle->PlainText(), "Verbessert");
    EXPECT_EQ(m.popup.info1Title->text(), "Abklingzeit");
    EXPECT_EQ(m.popup.info1PrevStats->text(), "60 Sek.");
    // A cooldown gets shorter with its level: 60 seconds less 3 is 57.
    EXPECT_EQ(m.popup.info1NewStats->text(), "57 Sek.");
}

TEST(UpgradeMenu, WorkerPurchasesTakeEffectAtOnce) {
    Menus m;
    m.SetBalances(1e6f, 1000);
    m.menu.Show();
    m.menu.ChangeCategory(kWorkerCategory);
    EXPECT_FALSE(m.menu.checkmarkTower->activeSelf());
    EXPECT_TRUE(m.menu.checkmarkArmory->activeSelf());
    // Counts workers in the dump of the running battle rather than in the menu, so it shows that a
    // worker really arrived.
    const auto workers = [&] { return m.h.Dump()["workers"]["count"].get<int>(); };
    // The count is taken two frames on, here and after the purchase, as workers appear while the
    // battle runs and not inside Upgrade.
    m.h.Frames(2);
    const int before = workers();
    const float gems = m.h.dm().data.gems;
    m.menu.Upgrade("workers");
    m.h.Frames(2);
    EXPECT_EQ(workers(), before + 1);
    EXPECT_EQ(m.h.dm().data.gems, gems - 6) << "a gem-priced upgrade charges its gems";
    const float load = m.h.game().maxLoad;
    m.menu.Upgrade("carry");
    // Read without running a frame: the new load has to be in force when Upgrade returns.
    EXPECT_EQ(m.h.game().maxLoad, load + 0.5f);
}

TEST(UpgradeMenu, BuyingAnUpgradeTheSaveHasNoRecordOfCreatesTheRecord) {
    Menus m;
    auto& records = *m.h.dm().data.upgradeData;
    // Takes the record out of the live data, so the purchase has to start from level 0 and add a
    // record of its own. A record without a type simply compares unequal and stays.
    std::erase_if(records, [](const UpgradeData& u) { return u.upgradeType == "speed"; });
    m.SetBalances(1e6f, 0);
    m.menu.Show();
    m.menu.ChangeCategory(kWorkerCategory);
    m.menu.Upgrade("speed");
    const auto saved = *m.h.SavedState().upgradeData;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), UpgradeData{"speed", 1}), 1);
}

TEST(UpgradeWall, TheHeaderCountsFivePurchasesAndTheFifthPaysABonusAtOnce) {
    Menus m;
    m.SetBalances(1e7f, 0);
    m.wall.Show();
    EXPECT_EQ(m.wall.progressText->text(), "0 of 5 upgrades");
    EXPECT_FALSE(m.Row(m.wall, "wall_hp").Find("TextName/Level")->activeSelf());
    // Five purchases make one wall level, so the header counts n % 5: after the fourth it reads 4
    // of 5 with the bar at 0.8, after the fifth it is back to 0 and the level goes from 1 to 2.
    // Health grows by 25 with each purchase, from 325 to 425.
    for (int n = 1; n <= 5; ++n) {
        // Taken anew before each purchase, as the fifth one changes the gems.
        const float gems = m.h.dm().data.gems;
        m.wall.Upgrade("wall_hp");
        EXPECT_EQ(UpgradePanel::SavedRecord(m.h.world(), "wall_hp").level, n);
        EXPECT_EQ(m.h.game().maxWallHealth, 300 + 25 * n) << n;
        EXPECT_EQ(m.popup.info1LvlBadgeText->text(), n < 5 ? "Lvl 1" : "Lvl 2") << n;
        EXPECT_EQ(m.wall.progressText->text(), std::to_string(n % 5) + " of 5 upgrades") << n;
        EXPECT_FLOAT_EQ(m.wall.progressFill->fillAmount(), static_cast<float>(n % 5) / 5) << n;
        EXPECT_EQ(m.wall.textCurLevel->text(), n < 5 ? "1" : "2") << n;
        EXPECT_EQ(m.wall.textNextLevel->text(), n < 5 ? "2" : "3") << n;
        if (n < 5) {
            EXPECT_EQ(m.h.dm().data.gems, gems) << n;
            continue;
        }
        // Credited and saved with the purchase; only the popup waits.
        EXPECT_GE(m.h.dm().data.gems, gems + 1);
        EXPECT_LE(m.h.dm().data.gems, gems + 5);
        // The bounds around this line limit the bonus to 1 to 5 gems; this one ties the amount
        // credited to the amount the popup will announce.
        EXPECT_EQ(m.h.dm().data.gems, gems + static_cast<float>(m.wall.rewardDiamond));
        EXPECT_EQ(m.h.SavedState().gems, m.h.dm().data.gems);
        // Checked before any frame has run and again after 70, because the gems come at once but
        // the popup is delayed.
        EXPECT_FALSE(m.wall.rewardPopup->activeSelf());
        m.h.Frames(70);
        EXPECT_TRUE(m.wall.rewardPopup->activeSelf());
        EXPECT_EQ(m.wall.rewardTextDiamond->text(), std::to_string(m.wall.rewardDiamond));
    }
}

TEST(UpgradeWall, ClosingTheMenuBeforeTheBonusShowsKeepsTheBonus) {
    Menus m;
    // Four purchases are already counted, so the single one below is the fifth and earns the
    // bonus.
    m.SetLevel("wall_hp", 4);
    m.SetBalances(1e7f, 0);
    m.wall.Show();
    m.wall.Upgrade("wall_hp");
    // Hides the panel while its popup is still waiting. The gems started at 0, so at least 1 in
    // the file can only be the bonus.
    m.wall.gameObject().SetActive(false);
    m.h.Frames(70);
    EXPECT_GE(m.h.SavedState().gems, 1);
}

TEST(UpgradeWall, TheBadgeFollowsThePurchaseRule) {
    // "wall_hp" costs 170 coins for its first level and is not priced in gems.
    struct Case {
        const char* what;
        float money, gems;
        bool maxed;
        bool badge;
    };
    // 169 coins is one short of 170, and the 100 gems beside them must not make up for it.
    const Case cases[] = {
        {"coins enough, no gems needed", 170, 0, false, true},
        {"a coin short", 169, 100, false, false},
        {"at the maximum", 1e9f, 1e6f, true, false},
    };
    for (const Case& c : cases) {
        Menus m;
        if (c.maxed) m.SetLevel("wall_hp", UpgradePanel::Configured(m.h.world(), "wall_hp")->MaxLevel());
        m.SetBalances(c.money, c.gems);
        // The rule is asked directly first and then through the HUD badge, so a failure tells a
        // wrong rule from a badge that was not updated.
        EXPECT_EQ(m.wall.CanUpgradeWallHP(), c.badge) << c.what;
        m.h.Frames(15);  // the ammunition display runs every 0.2 s
        EXPECT_EQ(m.h.game().wallUpgradeBadge->activeSelf(), c.badge) << c.what;
    }
}

}  // namespace
}  // namespace qm
