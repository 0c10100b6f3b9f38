// The autoplayer against a stand-in game whose rules the tests know.

#include "sim/Autoplayer.h"
#include "sim/FakeBattle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

using test::FakeBattle;

// Returns a copy, so a test can change the upgrade order without touching the strategy that Find
// points to.
Strategy MergeOnly() { return *Strategy::Find("merge-only"); }

/// Plays until `done` holds or `limit` decisions have been made; returns the decisions made.
int PlayUntil(FakeBattle& game, Autoplayer& player, const std::function<bool()>& done, int limit = 5000) {
    // Each round takes one decision from a fresh dump, performs it and advances one frame, so
    // waiting counts as a decision too. Reaching the limit is not a failure in itself, which is
    // why the tests check afterwards that their goal was met.
    int decisions = 0;
    while (!done() && decisions < limit) {
        const PlayerAction action = player.Decide(GameView::FromDump(game.Dump()));
        ++decisions;
        // Perform returns an empty string on success. Checking it here means that an action the
        // game refuses fails whichever test is playing.
        EXPECT_EQ(Autoplayer::Perform(game, action), "") << action.Describe();
        game.AdvanceFrame();
    }
    return decisions;
}

long Count(const std::vector<std::string>& taps, const std::string& path) {
    return std::count(taps.begin(), taps.end(), path);
}

// Matches a part of a note, so the tests do not depend on its full wording.
bool HasNote(const Autoplayer& player, const std::string& part) {
    return std::any_of(player.Notes().begin(), player.Notes().end(),
                       [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

TEST(Autoplayer, SpeedsUpThenBuildsOneRoundOfTowersAndStartsOnAFullField) {
    FakeBattle game;
    game.Resize(4);
    Autoplayer player(MergeOnly());
    PlayUntil(game, player, [&] { return game.waveActive; });
    ASSERT_TRUE(game.waveActive);
    // Stops the test here if there are too few taps, since the loop below reads the first five by
    // index.
    ASSERT_GE(game.taps.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(game.taps[i], FakeBattle::kSpeed);
    EXPECT_EQ(game.timeScale, 32);
    // Four towers of level 1 merge lowest first into one of level 3; the three slots that frees get
    // new towers, and the wave starts on a full field.
    ASSERT_EQ(game.towers.size(), 4u);
    // The merges go 1+1 to 2, 1+1 to 2, then 2+2 to 3, which makes three drags and frees three
    // slots. With three new towers of level 1 the sum is 6.
    EXPECT_EQ(game.LevelSum(), 3 + 1 + 1 + 1);
    EXPECT_EQ(game.drags, 3);
    long slotTaps = 0;
    for (int i = 0; i < 4; ++i) slotTaps += Count(game.taps, FakeBattle::SlotPath(i));
    EXPECT_EQ(slotTaps, 4 + 3);
    EXPECT_EQ(Count(game.taps, FakeBattle::kSpawn), 1);
    EXPECT_TRUE(player.Notes().empty());
}

TEST(Autoplayer, KeepsBuildingAndMergingWhileAWaveRuns) {
    FakeBattle game;
    game.Resize(4);
    // A long wave leaves the player enough time to build and merge before it ends.
    game.waveSeconds = 200;
    Autoplayer player(MergeOnly());
    PlayUntil(game, player, [&] { return game.waveActive; });
    const int levelsAtStart = game.LevelSum();
    // Goes on with the same game and player, from the running wave to its end.
    PlayUntil(game, player, [&] { return !game.waveActive; });
    // The counter goes up when a wave ends, so a value of 1 together with an active wave means
    // that the second wave is running. Later tests rely on this.
    EXPECT_EQ(game.wave, 1);
    EXPECT_GT(game.LevelSum(), levelsAtStart);
    EXPECT_EQ(Count(game.taps, FakeBattle::kSpawn), 1) << "no second press while the wave runs";
}

TEST(Autoplayer, LeavesASlotThatStaysFreeAndSaysSo) {
    FakeBattle game;
    game.Resize(3);
    // Slot 0 accepts taps but never gets a tower.
    game.brokenSlots = {0};
    Autoplayer player(MergeOnly());
    PlayUntil(game, player, [&] { return game.wave >= 2; });
    EXPECT_EQ(game.wave, 2);
    // The three tries are the total over two waves: a slot that was given up is not tried again in
    // the next break.
    EXPECT_EQ(Count(game.taps, FakeBattle::SlotPath(0)), 3);
    EXPECT_TRUE(HasNote(player, FakeBattle::SlotPath(0)));
}

TEST(Autoplayer, StopsDraggingWhenMergesChangeNothing) {
    FakeBattle game;
    game.Resize(4);
    game.mergeWorks = false;
    Autoplayer player(MergeOnly());
    PlayUntil(game, player, [&] { return game.waveActive; });
    ASSERT_TRUE(game.waveActive) << "the wave still starts";
    // The count is exact because the player has to give up by itself. If it kept on dragging, the
    // decision limit would run out and the check above would fail.
    EXPECT_EQ(game.drags, 6);
    EXPECT_TRUE(HasNote(player, "did not merge"));
}

TEST(Autoplayer, BuysUpgradesInItsOrderAsLongAsAWalkBuysSomething) {
    FakeBattle game;
    game.withMenu = true;
    game.money = 500;
    Strategy strategy = MergeOnly();
    // The player takes one level of each upgrade per walk through this list and starts over,
    // instead of raising the first one as far as the money goes.
    strategy.upgradeOrder = {"tower_damage", "carry"};
    Autoplayer player(strategy);
    PlayUntil(game, player, [&] { return game.waveActive; });
    ASSERT_TRUE(game.waveActive);
    // Prices 50, 100, 150 per level: damage 50, carry 50, damage 100, carry 100, damage 150; then
    // 50 coins are left, below both next prices.
    EXPECT_EQ(game.upgradeLevels["tower_damage"], 3);
    EXPECT_EQ(game.upgradeLevels["carry"], 2);
    EXPECT_FLOAT_EQ(game.money, 50);
    // Three walks: two purchases, two more, then damage alone. They cost 100, 200 and 150, which
    // is 450 of the 500 coins.
    EXPECT_EQ(player.upgradesBought(), 5);
    // A single close for five purchases shows that the menu stays open from one walk to the next.
    EXPECT_EQ(Count(game.taps, std::string(FakeBattle::kMenu) + "/ButtonClose"), 1)
        << "the menu is closed at the end";
    EXPECT_EQ(Count(game.taps, std::string(FakeBattle::kPopup) + "/ButtonClose"), 5)
        << "each purchase popup closed";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(player.Notes().empty()) << player.Notes().front();
}

TEST(Autoplayer, ClosesItsMenuForATutorialStepThatShowsWhileItShops) {
    FakeBattle game;
    game.withMenu = true;
    game.wallStep = true;
    Strategy strategy = MergeOnly();
    strategy.upgradeOrder = {"tower_damage", "carry"};
    Autoplayer player(strategy);
    // Runs on into the second wave, so that the break in which the step appears and the shopping
    // after it are both covered.
    PlayUntil(game, player, [&] { return game.wave == 1 && game.waveActive; });
    ASSERT_TRUE(game.waveActive) << "the second wave starts";
    EXPECT_TRUE(game.wallStepDone);
    EXPECT_EQ(Count(game.taps, FakeBattle::kWallPanel), 1) << "one tap, on an uncovered panel";
    const auto panelTap = std::find(game.taps.begin(), game.taps.end(), FakeBattle::kWallPanel);
    // The next line reads the tap before this one, so the panel must not be the first tap; the
    // ASSERT ends the test before that read.
    ASSERT_NE(panelTap, game.taps.begin());
    EXPECT_EQ(*(panelTap - 1), std::string(FakeBattle::kMenu) + "/ButtonClose") << "the menu closed first";
    // The shopping goes on after the step: the 100 coins of the wave buy both upgrades.
    EXPECT_EQ(game.upgradeLevels["tower_damage"], 1);
    EXPECT_EQ(game.upgradeLevels["carry"], 1);
}

TEST(Autoplayer, PlaysOnWithoutUpgradesWhenNoMenuOpens) {
    FakeBattle game;
    // Enough money for many upgrades, so the missing menu is the only reason that nothing is
    // bought.
    game.money = 10000;
    Autoplayer player(*Strategy::Find(""));
    PlayUntil(game, player, [&] { return game.waveActive; });
    ASSERT_TRUE(game.waveActive);
    EXPECT_EQ(player.upgradesBought(), 0);
    EXPECT_TRUE(HasNote(player, "did not open UpgradeMenu"));
    // The crafter is tapped once for the menu that does not come, not once per upgrade key.
    EXPECT_EQ(Count(game.taps, FakeBattle::kCrafter), 1);
    // Between later waves the autoplayer does not try again.
    PlayUntil(game, player, [&] { return game.wave >= 2 && game.waveActive; });
    // Still the one tap from the first break, although more breaks have passed: a menu that failed
    // to open is given up for good.
    EXPECT_EQ(Count(game.taps, FakeBattle::kCrafter), 1);
}

TEST(Autoplayer, BuysFromAMenuWhoseOpenerShowsUpOnlyAfterTheFirstWaves) {
    FakeBattle game;
    // The opener appears once two waves are over, so the breaks before the first and the second
    // wave offer nothing to tap.
    game.wallMenuFromWave = 2;
    game.money = 120;
    Strategy strategy = MergeOnly();
    strategy.upgradeOrder = {"wall_hp"};
    Autoplayer player(strategy);
    PlayUntil(game, player, [&] { return game.wave == 1 && game.waveActive; });
    ASSERT_TRUE(game.waveActive);
    EXPECT_EQ(game.upgradeLevels["wall_hp"], 0) << "no opener on screen in the first two breaks";
    EXPECT_TRUE(HasNote(player, "nothing on screen opened the UpgradeWall menu in a break"));
    // A menu without an opener on screen is looked for again in later breaks, unlike one whose
    // opener was tapped in vain.
    PlayUntil(game, player, [&] { return game.wave == 2 && game.waveActive; });
    ASSERT_TRUE(game.waveActive);
    // The 120 coins and the 200 of two waves buy the levels at 50, 100 and 150; 20 are left.
    EXPECT_EQ(game.upgradeLevels["wall_hp"], 3);
    EXPECT_FLOAT_EQ(game.money, 20);
    EXPECT_EQ(player.upgradesBought(), 3);
    EXPECT_EQ(Count(game.taps, std::string(FakeBattle::kWallMenu) + "/ButtonClose"), 1);
}

TEST(Autoplayer, CollectsABonusThatCoversTheMenuBeforeBuyingOn) {
    FakeBattle game;
    game.wallMenuFromWave = 0;
    // Every second purchase brings up a bonus over the menu. Five purchases make two of them,
    // after the second and the fourth, and each must be collected before the next level can be
    // bought.
    game.wallBonusEvery = 2;
    game.money = 1000;
    Strategy strategy = MergeOnly();
    strategy.upgradeOrder = {"wall_hp"};
    Autoplayer player(strategy);
    PlayUntil(game, player, [&] { return game.waveActive; });
    ASSERT_TRUE(game.waveActive);
    // Prices 50 to 250 add up to 750 for five levels; the sixth (300) is more than the 250 left.
    EXPECT_EQ(game.upgradeLevels["wall_hp"], 5);
    EXPECT_FLOAT_EQ(game.money, 250);
    EXPECT_EQ(Count(game.taps, std::string(FakeBattle::kWallMenu) + "/RewardPopup/ButtonCollect"), 2);
    EXPECT_TRUE(player.Notes().empty()) << player.Notes().front();
}

TEST(Autoplayer, GivesUpOnAPopupThatWillNotClose) {
    FakeBattle game;
    game.withMenu = true;
    game.stuckPopup = true;
    // Enough for one level at 50 and no more, so just one popup opens and every tap counted below
    // belongs to it.
    game.money = 60;
    Strategy strategy = MergeOnly();
    strategy.upgradeOrder = {"tower_damage"};
    Autoplayer player(strategy);
    PlayUntil(game, player, [&] { return game.waveActive; });
    ASSERT_TRUE(game.waveActive);
    // After three presses without effect the player leaves the popup alone, notes it and still
    // starts the wave.
    EXPECT_EQ(Count(game.taps, std::string(FakeBattle::kPopup) + "/ButtonClose"), 3);
    EXPECT_TRUE(HasNote(player, "leaves its popup open"));
}

TEST(Autoplayer, ClosesAPopupThatOpenedBeneathItsMenuOnceTheMenuIsClosed) {
    FakeBattle game;
    game.wallMenuFromWave = 0;
    game.calendarBeneathWallMenu = true;
    game.money = 1000;
    Strategy strategy = MergeOnly();
    strategy.upgradeOrder = {"wall_hp"};
    Autoplayer player(strategy);
    PlayUntil(game, player, [&] { return game.waveActive; });
    ASSERT_TRUE(game.waveActive) << "the popup beneath the menu kept covering the field";
    EXPECT_FALSE(game.calendarOpen);
    // Bought on the menu above the popup: 50 to 250 for five levels, the sixth more than is left.
    EXPECT_EQ(game.upgradeLevels["wall_hp"], 5);
    // Only the top of the popup stack takes taps: the calendar's closer is pressed once it is on top.
    EXPECT_EQ(Count(game.taps, FakeBattle::kCalendarCloser), 1) << "pressed while beneath the menu";
    EXPECT_GT(Count(game.taps, FakeBattle::kSpawn), 0);
}

TEST(Autoplayer, LooksAtAnOfferedExpansionOncePerBreakAndBuysItWhenAffordable) {
    FakeBattle game;
    game.Resize(2);
    game.expansionFromWave = 0;
    game.gems = 39;  // one gem per wave: 40 after the first
    Autoplayer player(*Strategy::Find("towers"));
    PlayUntil(game, player, [&] { return game.wave == 0 && game.waveActive; });
    const std::string buy = std::string(FakeBattle::kExpansionPopup) + "/ButtonBuy";
    const std::string close = std::string(FakeBattle::kExpansionPopup) + "/ButtonClose";
    EXPECT_EQ(Count(game.taps, FakeBattle::kExpansionButton), 1) << "not twice in one break";
    // At 39 gems the player opens the offer, finds it one gem short and closes it again without
    // buying.
    EXPECT_EQ(Count(game.taps, close), 1);
    EXPECT_EQ(Count(game.taps, buy), 0);
    PlayUntil(game, player, [&] { return game.wave == 1 && game.waveActive; });
    EXPECT_TRUE(game.expansionBought);
    EXPECT_EQ(Count(game.taps, buy), 1);
    // The gem from the first wave makes 40, which is the whole price, so nothing is left.
    EXPECT_FLOAT_EQ(game.gems, 0);
    EXPECT_EQ(player.expansionsBought(), 1);
    // A new player and a new game, with more gems than the expansion costs, so that only the
    // strategy can be what keeps it from buying.
    Autoplayer frugal(MergeOnly());
    FakeBattle other;
    other.expansionFromWave = 0;
    other.gems = 100;
    PlayUntil(other, frugal, [&] { return other.waveActive; });
    EXPECT_EQ(Count(other.taps, FakeBattle::kExpansionButton), 0) << "merge-only buys no expansions";
}

TEST(Autoplayer, WaitsWhileTheBattleIsNotSetUpOrLost) {
    Autoplayer player(MergeOnly());
    // The views are filled in by hand because no game is needed. A default view has no battle
    // loaded, so the first decision must be to wait.
    GameView view;
    EXPECT_FALSE(player.Decide(view).Acts());
    view.gameLoaded = true;
    view.gameOver = true;
    // With a spawn button in the view there is something to press, so it is the lost battle that
    // holds the player back.
    view.controls = {{"Canvas/HUD/ButtonSpawn", true, true}};
    EXPECT_FALSE(player.Decide(view).Acts());
}

TEST(Strategy, NamesTheDefaultAndRejectsUnknownNames) {
    ASSERT_NE(Strategy::Find(""), nullptr);
    EXPECT_EQ(Strategy::Find("")->name, Strategy::kDefaultName);
    // An unknown name gives null and not the default strategy, so a caller must check the result
    // before using it.
    EXPECT_EQ(Strategy::Find("no-such"), nullptr);
    for (const Strategy& s : Strategy::All()) {
        // Comparing addresses shows that Find points into the list itself and does not return a
        // copy. Two strategies with the same name would fail here too, because Find could return
        // only one of them.
        EXPECT_EQ(Strategy::Find(s.name), &s);
        EXPECT_NE(Strategy::Names().find(s.name), std::string::npos);
        EXPECT_GE(s.idleRounds, 1) << s.name;
    }
}

}  // namespace
}  // namespace qm
