/*
 * Drives the tower level panel, its HUD button and the level-up popup inside a battle harness. The
 * cases write their inputs straight into the live data: the list of unlocking waves, the saved
 * "tower_start_level" record, the gems and the spawner's wave. They then refresh the view and read
 * labels, icons and pictures back. The saved level counts from 0 while the start level shown to
 * the player counts from 1, so expected numbers are often one or two above the level that was set.
 * The purchase case also follows the result into the save and onto the towers already built.
 */
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/World.h"
#include "battle/Building.h"
#include "enemies/EnemySpawner.h"
#include "progression/UpgradeTowerLevel.h"
#include "progression/UpgradeTowerPopup.h"
#include "ui/TestLocale.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {
namespace {

using test::BattleHarness;

// Goes through the game's own link to the panel object, so the scene has to have that link set and
// the component on it; neither is checked here.
UpgradeTowerLevel& PanelOf(BattleHarness& h) {
    return *h.game().towerLevelUpgrade->GetComponent<UpgradeTowerLevel>();
}

// Changes only a record that is already there: with no "tower_start_level" record the call does
// nothing. The type is optional, so it is tested before it is read. The change stays in memory,
// and a panel shown earlier has to be shown again to pick it up.
void SetStartLevel(BattleHarness& h, int level) {
    for (UpgradeData& u : *h.dm().data.upgradeData)
        if (u.upgradeType && *u.upgradeType == "tower_start_level") u.level = level;
}

TEST(TowerLevel, ThePanelOverSavedLevelAndWave) {
    // The level shown is the one on offer: saved level 0 means towers start at 1, so the panel
    // says 2, and saved level 5 is the maximum 6, shown as it is. The fill is the wave over the
    // unlocking wave, capped at 1: wave 7 of 10 gives 0.7 and 3 waves left, and wave 20 of 20
    // already counts as reached.
    struct Case {
        int savedLevel;
        int wave;
        float gems;
        bool buttonShown;  // the HUD's tower level button
        bool canUpgrade;
        const char* level;
        const char* text;
        float fill;
        bool buyShown;
    };
    // Unlocking waves 5, 10, 20; the start level runs from 1 to 6 (saved levels 0 to 5).
    const Case cases[] = {
        {0, 4, 1000, false, false, "2", "Complete 1 more waves to unlock", 0.8f, true},
        {0, 7, 1000, true, true, "2", "Ready to unlock", 1, true},
        {0, 7, 0, true, false, "2", "Ready to unlock", 1, true},  // too few gems: locked
        {1, 7, 1000, true, false, "3", "Complete 3 more waves to unlock", 0.7f, true},
        {2, 20, 1000, true, true, "4", "Ready to unlock", 1, true},
        {4, 12, 1000, true, false, "6", "Complete 8 more waves to unlock", 0.6f, true},  // past the list: its last wave
        {5, 30, 1000, true, false, "6", "Upgraded to maximum", 1, false},
    };
    for (const Case& c : cases) {
        // A new harness for each row, so that no gems, level or wave carry over from the row
        // before.
        BattleHarness h;
        h.dm().gm.towerLevelUpgrades = {5, 10, 20};
        h.dm().data.gems = c.gems;
        SetStartLevel(h, c.savedLevel);
        // The wave and the values above have to be in place before the two Show calls below, as
        // the texts and the button are read straight after them.
        h.world().Single<EnemySpawner>()->wave = c.wave;
        UpgradeTowerLevel& panel = PanelOf(h);
        panel.Show();
        h.game().ShowTowerLevel();
        const std::string at = std::to_string(c.savedLevel) + "@" + std::to_string(c.wave) + "/" + std::to_string(c.gems);
        EXPECT_EQ(h.game().buttonTowerLevel->activeSelf(), c.buttonShown) << at;
        EXPECT_EQ(panel.CanUpgrade(), c.canUpgrade) << at;
        EXPECT_EQ(panel.textLevel->text(), c.level) << at;
        EXPECT_EQ(panel.progressText->text(), c.text) << at;
        EXPECT_NEAR(panel.progressFill->fillAmount(), c.fill, 1e-6) << at;
        EXPECT_EQ(panel.buttonUpgrade->gameObject().activeSelf(), c.buyShown) << at;
        // While there is something to buy, the lock is the exact opposite of a usable button. At
        // the maximum both the buy button and the lock are gone.
        if (c.buyShown) {
            EXPECT_EQ(panel.buttonUpgrade->interactable(), c.canUpgrade) << at;
            EXPECT_EQ(panel.lockIcon->activeSelf(), !c.canUpgrade) << at;
        } else {
            EXPECT_FALSE(panel.lockIcon->activeSelf()) << at;
        }
        EXPECT_FALSE(panel.textCost->text().empty()) << at << ": the price shows even at the maximum";
    }
}

TEST(TowerLevel, WithoutUnlockingWavesTheButtonHidesAndNothingCanBeBought) {
    BattleHarness h;
    h.dm().gm.towerLevelUpgrades.clear();
    h.dm().data.gems = 1000;
    // Wave 50 and 1000 gems would be plenty for the lists used in the other cases, so a refusal
    // here can only come from the empty list.
    h.world().Single<EnemySpawner>()->wave = 50;
    UpgradeTowerLevel& panel = PanelOf(h);
    h.game().ShowTowerLevel();
    EXPECT_FALSE(h.game().buttonTowerLevel->activeSelf());
    EXPECT_FALSE(panel.CanUpgrade());
    EXPECT_EQ(UpgradeTowerLevel::GetMinWave(h.world(), 0), std::nullopt);
    // Called directly rather than through the hidden button, so Upgrade itself has to refuse, and
    // the gems below must be untouched.
    panel.Upgrade();
    EXPECT_EQ(h.dm().data.gems, 1000);
}

TEST(TowerLevel, BuyingFromLevelTwoToThreeAnnouncesLevelFourAndRaisesTheTowers) {
    // The two towers lie on either side of the new start level 4: the one of level 3 has to be
    // raised, the one of level 6 has to stay.
    BattleHarness h(test::SaveWithRecord(
        40, std::vector<LevelBuilding>{{"Crafter", 1, 0, 1.6f, 0.16f, 0, 0}, {"Tower", 3, -2.5f, 3.8f, 0.28f, 5, 1},
                                       {"Tower", 6, 2.5f, 3.8f, 0.28f, 5, 2}}));
    h.Frames(2);
    h.dm().data.gems = 1000;
    // Saved level 2 is start level 3. The purchase makes it saved level 3, start level 4, which is
    // why 3 appears in the price and the save below but 4 in the popup.
    SetStartLevel(h, 2);
    UpgradeTowerLevel& panel = PanelOf(h);
    panel.Show();
    ASSERT_TRUE(panel.CanUpgrade());
    // The price is asked for the saved level being bought, 3, not for the 2 already held. Taking
    // it from the balance keeps the check valid when prices change.
    const int price = h.dm().gm.FindUpgrade("tower_start_level")->CalculateUpgradeGems(3, h.dm().gm);
    panel.Upgrade();

    UpgradeTowerPopup& popup = *UpgradeTowerPopup::Of(h.game());
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.level(), 4);
    EXPECT_EQ(popup.towerLevel->text(), "4");
    EXPECT_EQ(popup.textTitle->PlainText(), "Level up");
    EXPECT_EQ(popup.info1.prevStats->text(), "3 guns");
    EXPECT_EQ(popup.info1.newStats->text(), "4 guns");
    EXPECT_EQ(popup.info2.prevStats->text(), "30 ammo");
    EXPECT_EQ(popup.info2.newStats->text(), "40 ammo");
    EXPECT_FALSE(popup.info1.lvlBadge->activeSelf());
    // The picture list counts from 0, so a tower of level 3 has index 2 and one of level 4 has
    // index 3.
    EXPECT_EQ(ImageLook::Of(*popup.curTower1), popup.towers[2]) << "two towers of level 3";
    EXPECT_EQ(ImageLook::Of(*popup.curTower2), popup.towers[2]);
    EXPECT_EQ(ImageLook::Of(*popup.newTower), popup.towers[3]) << "make one of level 4";

    EXPECT_EQ(h.dm().data.gems, 1000 - price);
    // Gems and level are both checked in this one saved state. A save made after taking the gems
    // but before raising the level would show the right gems and still fail on the level.
    const SaveData saved = h.SavedState();
    EXPECT_EQ(saved.gems, 1000 - price) << "the spend is saved";
    bool levelSaved = false;
    for (const UpgradeData& u : *saved.upgradeData)
        if (u.upgradeType && *u.upgradeType == "tower_start_level") levelSaved = u.level == 3;
    EXPECT_TRUE(levelSaved) << "in the same save as the spend";

    std::vector<int> towerLevels;
    // Towers are collected in the container's child order, which the expected list relies on; the
    // Crafter is left out by its node type.
    for (SceneObject* b : h.game().buildingContainer->Children())
        if (const Building* n = b->GetComponent<Building>(); n && n->nodeType == "Tower") towerLevels.push_back(n->nodeLevel);
    EXPECT_EQ(towerLevels, (std::vector<int>{4, 6})) << "the tower below the new start level is raised to it";
}

TEST(TowerLevel, ThePanelAndTheLevelUpPopupWriteInThePlayersLanguage) {
    BattleHarness h;
    h.dm().gm.towerLevelUpgrades = {5, 10, 20};
    // The keys are the English texts with their placeholders still in them, so a text has to be
    // looked up first and get its number afterwards.
    test::UseGermanTable({{"Tower level", "Turmstufe"},
                          {"New towers are built at level {0}", "Neue Türme starten auf Stufe {0}"},
                          {"Complete {0} more waves to unlock", "Noch {0} Wellen"},
                          {"Ready to unlock", "Bereit"},
                          {"Locked", "Gesperrt"},
                          {"Upgraded to maximum", "Maximal"},
                          {"Level up", "Aufgestiegen"},
                          {"Guns", "Geschütze"},
                          {"{0} guns", "{0} Geschütze"},
                          {"Storage", "Lager"},
                          {"{0} ammo", "{0} Schuss"}});
    struct Case {
        int savedLevel;
        int wave;
        const char* progress;
    };
    // Saved level 9 lies past the highest level and still has to read as the maximum.
    const Case cases[] = {{0, 4, "Noch 1 Wellen"}, {0, 7, "Bereit"}, {9, 30, "Maximal"}};
    UpgradeTowerLevel& panel = PanelOf(h);
    // The same panel is shown again for each case, so Show has to replace what the previous case
    // left in the labels.
    for (const Case& c : cases) {
        SetStartLevel(h, c.savedLevel);
        h.world().Single<EnemySpawner>()->wave = c.wave;
        panel.Show();
        EXPECT_EQ(panel.progressText->text(), c.progress) << c.savedLevel << "@" << c.wave;
    }
    EXPECT_EQ(panel.textTitle->PlainText(), "Turmstufe");
    // Still the state of the last case: saved level 9 is start level 10.
    EXPECT_EQ(panel.textDescription->text(), "Neue Türme starten auf Stufe 10");
    // An empty wave list gives no number of waves to name, so the text falls back to a plain
    // "Locked".
    h.dm().gm.towerLevelUpgrades.clear();
    SetStartLevel(h, 0);
    panel.Show();
    EXPECT_EQ(panel.progressText->text(), "Gesperrt");

    UpgradeTowerPopup& popup = *UpgradeTowerPopup::Of(h.game());
    // The arguments are the new level, then guns before and after, then ammunition before and
    // after.
    popup.SetupTower(3, 2, 3, 20, 30);
    EXPECT_EQ(popup.textTitle->PlainText(), "Aufgestiegen");
    EXPECT_EQ(popup.info1.title->text(), "Geschütze");
    EXPECT_EQ(popup.info1.prevStats->text(), "2 Geschütze");
    EXPECT_EQ(popup.info2.title->text(), "Lager");
    EXPECT_EQ(popup.info2.newStats->text(), "30 Schuss");
}

TEST(TowerLevel, PopupPicturesPastTheLastTowerPictureShowTheLastTwo) {
    BattleHarness h;
    UpgradeTowerPopup& popup = *UpgradeTowerPopup::Of(h.game());
    // Stops the test on a short list, as n - 2 below is unsigned and would wrap around for fewer
    // than two pictures.
    ASSERT_GE(popup.towers.size(), 20u);
    const size_t n = popup.towers.size();
    // With 20 pictures this asks for level 25, whose pictures would be at 23 and 24; the popup has
    // to fall back to 18 and 19.
    popup.SetupTower(static_cast<int>(n) + 5, 1, 2, 3, 4);
    EXPECT_EQ(ImageLook::Of(*popup.curTower1), popup.towers[n - 2]);
    EXPECT_EQ(ImageLook::Of(*popup.newTower), popup.towers[n - 1]);
}

TEST(TowerLevel, TheMarkAndGlowFollowTheCheckAndHideWhileThePanelIsOpen) {
    BattleHarness h;
    h.dm().gm.towerLevelUpgrades = {5};
    h.dm().data.gems = 1000;
    h.world().Single<EnemySpawner>()->wave = 6;
    Game& game = h.game();
    game.buttonTowerLevel->SetActive(true);
    // The mark and the glow are read after a new check each time, since it is the check that is
    // expected to bring them up to date.
    game.CheckTowerLevelUpgrade();
    EXPECT_TRUE(game.towerLevelNotification->activeSelf());
    EXPECT_TRUE(game.wallUpgradeGlow->activeSelf());
    PanelOf(h).Show();
    game.CheckTowerLevelUpgrade();
    EXPECT_FALSE(game.towerLevelNotification->activeSelf());
    EXPECT_FALSE(game.wallUpgradeGlow->activeSelf());
    // Closed again first, so that in the last check the lack of gems is the one reason left to
    // hide the mark.
    PanelOf(h).gameObject().SetActive(false);
    h.dm().data.gems = 0;
    game.CheckTowerLevelUpgrade();
    EXPECT_FALSE(game.towerLevelNotification->activeSelf()) << "too few gems";
    EXPECT_FALSE(game.wallUpgradeGlow->activeSelf());
}

}  // namespace
}  // namespace qm
