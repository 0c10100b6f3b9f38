// The daily reward calendar in the real battle scene, with the local clock set: when a claim is due,
// what a claim pays and saves, the tiles through a whole cycle, the calendar opening by itself, the
// badge, and the repairs of a clock set back and of lists the calendar cannot hold.

#include <gtest/gtest.h>

#include "app/LocalClock.h"
#include "engine/World.h"
#include "battle/BattleHarness.h"
#include "enemies/EnemySpawner.h"
#include "progression/UpgradePopup.h"
#include "services/DailyDay.h"
#include "services/DailyRewardPopup.h"
#include "ui/Tutorial.h"

#include "engine/Button.h"
#include "engine/Label.h"

#include <fstream>

namespace qm {
namespace {

using test::BattleHarness;

// Turns local time text into clock ticks. Text that does not parse throws, so a typing error in a
// test's date cannot pass as some other moment.
int64_t At(const char* localTime) {
    const std::optional<int64_t> ticks = ParseLocalDateTime(localTime);
    if (!ticks) throw std::invalid_argument(localTime);
    return *ticks;
}

/// A battle of a base past the fifth wave, its clock started at `start` before the set-up.
struct DailyBattle {
    // Built without waiting for the set-up, which leaves the constructor room to set the clock
    // first.
    BattleHarness h;
    // A given save takes precedence, and `wave` is then not used.
    explicit DailyBattle(const char* start, int wave = 6, std::optional<SaveData> save = std::nullopt,
                         bool newPlayer = false)
        : h(save ? save : test::SaveWithRecord(wave, std::nullopt), false, nullptr, newPlayer) {
        // The clock must be right before the game loads, because the set-up already decides from
        // it whether a claim is due.
        h.clock().StartAt(At(start));
        // The game object may not exist in the first frames, so it is looked for before its flag
        // is read.
        if (!h.RunUntil([&] { return h.world().Single<Game>() && h.world().Single<Game>()->gameLoaded; }))
            throw std::runtime_error("the battle was not set up");
    }
    DataManager& dm() { return h.dm(); }
    DailyRewardPopup& popup() { return *h.game().dailyRewardPopup; }
    /// Opens the calendar as its button does, and lets it settle.
    DailyRewardPopup& Open() {
        popup().Show();
        h.Frames(2);
        return popup();
    }
    // Fires the button's click event directly, so a test can also press when nothing is due and
    // see that nothing is paid.
    void Claim() { popup().buttonClaim->onClick.Invoke(); }
    /// Moves the clock to `localTime` and redraws the calendar there, before any time passes.
    void SetClock(const char* localTime) {
        h.clock().StartAt(At(localTime));
        popup().Setup();
    }
    // Puts the clock back on the exact second before the claim, since the frames run since the
    // start have moved it. The saved date can then be compared to the tick. Unlike SetClock, it
    // does not redraw first.
    void ClaimAt(const char* localTime) {
        h.clock().StartAt(At(localTime));
        Claim();
    }
    // One state per tile in day order: "completed", "active" for a due day, "next" for the day
    // that is waited for, and "inactive".
    std::vector<std::string> Tiles() {
        std::vector<std::string> states;
        for (const Handle<DailyDay>& d : popup().days) states.push_back(d->state());
        return states;
    }
    std::string Text(const Handle<Label>& l) { return l->PlainText(); }
    // Counts claims by their line in the analytics log, which shows double claims that the balance
    // alone might hide. Without a log file the count is 0.
    int ClaimEvents() {
        std::ifstream in(h.storage().DataDirectory() + "/analytics.log");
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"daily_claim_") != std::string::npos) ++count;
        return count;
    }
};

TEST(DailyReward, AClaimAtTenIsDueAgainAtNineFiftyNineFiftyNineTheNextDay) {
    DailyBattle b("2027-01-05T10:00:00");
    b.Open();
    ASSERT_TRUE(b.popup().claimable->activeSelf());
    b.ClaimAt("2027-01-05T10:00:00");
    // The next date is the claim plus 24 hours less one second. A player who comes at the same
    // time each day therefore finds the claim due and does not drift later.
    EXPECT_EQ(b.dm().data.dailyDate.Ticks(), At("2027-01-06T09:59:59"));
    EXPECT_EQ(b.dm().data.dailyDate.GetKind(), DateTime::Local);
    // The timer shows the span to 09:59:59: from 02:54:50 that is 7 hours, 5 minutes and 9
    // seconds. At zero the claim is due and the timer is hidden.
    const struct {
        const char* clock;
        bool due;
        const char* timer;  // as shown while not due
    } moments[] = {
        {"2027-01-05T10:00:00", false, "23:59:59"},
        {"2027-01-05T11:00:00", false, "22:59:59"},
        {"2027-01-06T02:54:50", false, "07:05:09"},
        {"2027-01-06T09:59:58", false, "00:00:01"},
        {"2027-01-06T09:59:59", true, nullptr},
    };
    for (const auto& m : moments) {
        b.SetClock(m.clock);
        EXPECT_EQ(b.dm().CanClaimDaily(), m.due) << m.clock;
        EXPECT_EQ(b.popup().claimable->activeSelf(), m.due) << m.clock;
        EXPECT_EQ(b.popup().timer->activeSelf(), !m.due) << m.clock;
        EXPECT_EQ(b.popup().dialog->activeSelf(), !m.due) << m.clock;
        if (m.timer) {
            EXPECT_EQ(b.Text(b.popup().textTimer), m.timer) << m.clock;
        }
        // Day 1 has been claimed, so the tile at index 1 is the one that changes from waiting to
        // due.
        EXPECT_EQ(b.Tiles()[1], m.due ? "active" : "next") << m.clock;
    }
    // The running countdown redraws the calendar when the period ends.
    b.SetClock("2027-01-06T09:59:58");
    // After 0.75 s a quarter of a second is left, which shows as 00:00:00 because fractions are
    // cut off. The claim is not due until the next second has passed.
    b.h.Frames(45);
    EXPECT_EQ(b.Text(b.popup().textTimer), "00:00:00");
    b.h.Frames(60);
    EXPECT_TRUE(b.popup().claimable->activeSelf());
    EXPECT_EQ(b.Tiles()[1], "active");
}

TEST(DailyReward, AWholeCycleWalksTheTilesAndStartsAgainAtDayOne) {
    DailyBattle b("2027-01-05T10:00:00");
    b.Open();
    const float gemsBefore = b.dm().data.gems;
    const float moneyBefore = b.dm().data.money;
    // Expected payments are summed from the reward table, so the test holds for whatever amounts
    // the game ships.
    float gems = 0, gold = 0;
    for (int d = 0; d < 7; ++d) {
        // One claim a day, each at ten.
        const std::string moment =
            FormatLocalDateTime(At("2027-01-05T10:00:00") + d * int64_t{86'400} * WallClock::kTicksPerSecond);
        // On the first day the calendar is already open at the right time; later days need the
        // clock moved and the tiles redrawn.
        if (d > 0) b.SetClock(moment.c_str());
        EXPECT_EQ(b.popup().day, d);
        EXPECT_EQ(b.Text(b.popup().textDayReward), "Day " + std::to_string(d + 1) + " reward");
        const std::vector<std::string> tiles = b.Tiles();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(tiles[i], i < d ? "completed" : i == d ? "active" : "inactive") << "day " << d << " tile " << i;
        // A day that has gems pays only those; its gold counts only when it has none.
        const DailyReward& r = b.dm().gm.dailyRewards[d];
        (r.gems > 0 ? gems : gold) += r.gems > 0 ? r.gems : r.gold;
        b.ClaimAt(moment.c_str());
        // The claim of the last day has no following tile, as it starts the cycle again.
        if (d < 6) {
            EXPECT_EQ(b.Tiles()[d + 1], "next") << "after the claim of day " << d;
        }
    }
    // The seventh claim empties the list, which brings the day back to 0. Tile 0 is "next" and not
    // "active", because the period after that claim is still running.
    EXPECT_TRUE(b.dm().data.dailyClaimed->empty());
    EXPECT_EQ(b.popup().day, 0);
    EXPECT_EQ(b.Text(b.popup().textDayReward), "Day 1 reward");
    EXPECT_EQ(b.Tiles(), (std::vector<std::string>{"next", "inactive", "inactive", "inactive", "inactive",
                                                   "inactive", "inactive"}));
    // The seventh claim was made on the 11th at ten, so its period ended one second before this
    // moment.
    b.SetClock("2027-01-12T10:00:00");
    EXPECT_EQ(b.Tiles()[0], "active") << "day 1 of the new cycle is due the next day";
    EXPECT_FLOAT_EQ(b.dm().data.gems, gemsBefore + gems);
    EXPECT_FLOAT_EQ(b.dm().data.money, moneyBefore + gold);
    EXPECT_EQ(b.ClaimEvents(), 7);
}

TEST(DailyReward, ADayPaysItsGemsElseItsGoldAndCountsAsClaimedEvenWithNeither) {
    const struct {
        float gems, gold;
        float paidGems, paidGold;
        const char* current;  // the amount in the current reward panel
        bool gemShown;
    } cases[] = {
        {5, 300, 5, 0, "5 ", true},
        {0, 300, 0, 300, "300 ", false},
        {0, 0, 0, 0, "", false},
    };
    for (const auto& c : cases) {
        DailyBattle b("2027-01-05T10:00:00");
        // Replaced before the calendar opens, so that the drawing and the claim both use the
        // amounts of the case.
        b.dm().gm.dailyRewards[0] = DailyReward(c.gems, c.gold);
        DailyRewardPopup& p = b.Open();
        EXPECT_EQ(p.currentRewardGem->activeSelf(), c.gemShown) << c.gems << "/" << c.gold;
        // The amount is followed by a space in the label, and a day with neither reward leaves the
        // text empty.
        EXPECT_EQ(b.Text(c.gemShown ? p.textCurrentRewardGem : p.textCurrentRewardCoin), c.current)
            << c.gems << "/" << c.gold;
        const float gems = b.dm().data.gems, money = b.dm().data.money;
        b.Claim();
        EXPECT_FLOAT_EQ(b.dm().data.gems, gems + c.paidGems) << c.gems << "/" << c.gold;
        EXPECT_FLOAT_EQ(b.dm().data.money, money + c.paidGold) << c.gems << "/" << c.gold;
        // The day is recorded even when it paid nothing. Otherwise an empty day would block the
        // cycle, coming up again at each claim.
        EXPECT_EQ(*b.dm().data.dailyClaimed, std::vector<int>{0}) << c.gems << "/" << c.gold;
        EXPECT_FALSE(b.dm().CanClaimDaily());
    }
}

TEST(DailyReward, TwoPressesPayOnceAndTheFileHoldsTheClaimWithThePayment) {
    DailyBattle b("2027-01-05T10:00:00");
    // A known reward of 4 gems, so that a second payment would show as 8.
    b.dm().gm.dailyRewards[0] = DailyReward(4, 0);
    b.Open();
    const float gems = b.dm().data.gems;
    b.ClaimAt("2027-01-05T10:00:00");
    // Pressed once in the same frame as the first claim and once ten frames later, to cover both
    // an immediate double press and one during the closing animation.
    b.Claim();
    b.h.Frames(10);
    b.Claim();
    EXPECT_FLOAT_EQ(b.dm().data.gems, gems + 4);
    EXPECT_EQ(b.ClaimEvents(), 1);
    // Read back from the file: the payment and the claimed day must be saved together, or a
    // restart could pay the day twice or lose it.
    const SaveData saved = b.h.SavedState();
    EXPECT_FLOAT_EQ(saved.gems, gems + 4);
    EXPECT_EQ(*saved.dailyClaimed, std::vector<int>{0});
    EXPECT_EQ(saved.dailyDate.Ticks(), At("2027-01-06T09:59:59"));
    EXPECT_EQ(b.h.game().upgradePopup->ShownState(), "rewardGem");
}

// Brackets the 2.5 s delay: still closed after 140 frames (2.33 s) and open after 160 (2.67 s),
// unless the base has not reached the fifth wave.
TEST(DailyReward, TheCalendarOpensByItselfOncePerSceneFromTheFifthWave) {
    const struct {
        int wave;
        bool button;
        bool opens;
    } cases[] = {{0, false, false}, {4, false, false}, {5, true, true}, {12, true, true}};
    for (const auto& c : cases) {
        SaveData save = test::SaveWithRecord(c.wave, std::nullopt);
        if (c.wave == 0) save.levelData.reset();  // a new player: no base yet
        DailyBattle b("2027-01-05T10:00:00", c.wave, save);
        // A claim is due from the start in each case, so only the wave can be what keeps the
        // calendar closed.
        EXPECT_TRUE(b.dm().CanClaimDaily()) << "a new date is due at once, wave " << c.wave;
        EXPECT_EQ(b.h.game().buttonDaily->activeSelf(), c.button) << c.wave;
        b.h.Frames(140);  // 2.33 s
        EXPECT_FALSE(b.popup().IsShown()) << c.wave;
        b.h.Frames(20);
        EXPECT_EQ(b.popup().IsShown(), c.opens) << c.wave;
        if (!c.opens) continue;
        b.h.At("Canvas/Panels/DailyRewardPopup/Window/ButtonClose").GetComponent<Button>()->onClick.Invoke();
        b.h.Frames(60);
        ASSERT_FALSE(b.popup().IsShown());
        b.h.game().SaveCurrentLevel();  // a level save calls ShowDaily again
        // More than three seconds, longer than the delay that a second opening would need.
        b.h.Frames(200);
        EXPECT_FALSE(b.popup().IsShown()) << "once per scene, wave " << c.wave;
    }
}

TEST(DailyReward, TheCalendarWaitsForATutorialLessonOnScreen) {
    SaveData save = test::SaveWithRecord(6, std::nullopt);
    // With these lessons done, step 7 is the one left to show.
    save.doneTutorials = std::vector<int>{1, 2, 4, 5, 6};  // the power-up lesson comes next
    DailyBattle b("2027-01-05T10:00:00", 6, save, /*newPlayer=*/true);
    // Five seconds are twice the calendar's delay, so it is the lesson that holds it back.
    b.h.Frames(300);
    const Tutorial& tutorial = static_cast<const Tutorial&>(*b.h.game().tutorial);
    ASSERT_EQ(tutorial.curStep, 7);
    EXPECT_FALSE(b.popup().IsShown()) << "the calendar must not cover the lesson";
    // The state dump names the button that leads the lesson on, so the test presses what the
    // player would press.
    b.h.At(b.h.Dump()["tutorial"]["nextPath"].get<std::string>()).GetComponent<Button>()->onClick.Invoke();
    b.h.Frames(60);
    // Step 0 means that no lesson is running.
    ASSERT_EQ(tutorial.curStep, 0);
    EXPECT_TRUE(b.popup().IsShown()) << "the lesson over, the calendar opens";
}

TEST(DailyReward, TheLevelSaveAfterTheFifthWaveShowsTheButtonAndOpensTheCalendar) {
    DailyBattle b("2027-01-05T10:00:00", 4);
    Game& game = b.h.game();
    ASSERT_FALSE(game.buttonDaily->activeSelf());
    b.h.Frames(200);
    ASSERT_FALSE(b.popup().IsShown()) << "wave 4: the calendar waits";
    // Only the counter is moved; the save below must notice it and start the calendar's delay.
    b.h.world().Single<EnemySpawner>()->wave = 5;  // the fifth wave cleared
    game.SaveCurrentLevel();
    EXPECT_TRUE(game.buttonDaily->activeSelf());
    // The delay counts from the save and not from the scene's start, which is already more than
    // three seconds back.
    b.h.Frames(140);
    EXPECT_FALSE(b.popup().IsShown()) << "2.5 s after the save, not at once";
    b.h.Frames(20);
    EXPECT_TRUE(b.popup().IsShown());
}

TEST(DailyReward, TheBadgeIsOffWhileTheCalendarIsOpenElseShowsADueClaim) {
    DailyBattle b("2027-01-05T10:00:00");
    Game& game = b.h.game();
    // The calendar opens by itself and takes the badge off; closed, the periodic check puts it back.
    b.h.Frames(160);
    ASSERT_TRUE(b.popup().IsShown());
    EXPECT_FALSE(game.dailyNotification->activeSelf());
    b.h.At("Canvas/Panels/DailyRewardPopup/Window/ButtonClose").GetComponent<Button>()->onClick.Invoke();
    b.h.Frames(60);
    ASSERT_FALSE(b.popup().IsShown());
    // One full interval of the periodic check and five frames to spare, wherever in its interval
    // the check stood at the closing.
    b.h.Frames(static_cast<int>(game.defaultWaitTime * 60) + 5);
    EXPECT_TRUE(game.dailyNotification->activeSelf()) << "the periodic check's next pass";
    // From here on the check is called directly, so each combination of due and open is tested
    // without waiting for the next pass.
    game.CheckDailyReward();
    EXPECT_TRUE(game.dailyNotification->activeSelf()) << "due, calendar closed";
    b.Open();
    EXPECT_FALSE(game.dailyNotification->activeSelf()) << "showing the calendar takes the badge off";
    game.CheckDailyReward();
    EXPECT_FALSE(game.dailyNotification->activeSelf()) << "due, calendar open";
    b.ClaimAt("2027-01-05T10:00:00");
    // Hides the calendar at once, so the claim alone explains why the badge stays off.
    b.popup().gameObject().SetActive(false);
    game.CheckDailyReward();
    EXPECT_FALSE(game.dailyNotification->activeSelf()) << "claimed, calendar closed";
    b.SetClock("2027-01-06T10:00:00");
    game.CheckDailyReward();
    EXPECT_TRUE(game.dailyNotification->activeSelf()) << "due again the next day";
}

TEST(DailyReward, AClockSetBackAfterAClaimLeavesTheNextClaimDue) {
    DailyBattle b("2027-01-05T10:00:00");
    b.Open();
    b.ClaimAt("2027-01-05T10:00:00");
    // A claim sets the date at most 23:59:59 ahead. A date further away can only mean that the
    // clock was set back, and the claim is then due instead of being locked for months.
    const struct {
        const char* clock;
        bool due;
    } moments[] = {
        {"2027-01-05T09:59:59", true},   // 24 hours ahead: further than any claim sets it
        {"2027-01-05T10:00:01", false},  // within the period
        {"2026-06-01T12:00:00", true},
    };
    for (const auto& m : moments) {
        // The clock moves but no claim is made, so the three moments are judged against the same
        // saved date.
        b.SetClock(m.clock);
        EXPECT_EQ(b.dm().CanClaimDaily(), m.due) << m.clock;
    }
}

// A list is usable only if it holds fewer days than the cycle and each of them lies within it. Any
// other list counts as empty, so the claim pays day 0.
TEST(DailyReward, ListsTheCalendarCannotHoldStartTheCycleAgain) {
    const struct {
        const char* name;
        std::vector<int> claimed;
        size_t rewards;
        std::vector<int> afterClaim;
    } cases[] = {
        {"seven claimed days", {0, 1, 2, 3, 4, 5, 6}, 7, {0}},
        {"a day past the cycle", {0, 9}, 7, {0}},
        {"a negative day", {-1}, 7, {0}},
        {"a list past a short cycle", {0, 1, 2}, 3, {0}},
        {"the last day of a short cycle", {0, 1}, 3, {}},
        {"a fitting list", {0, 1}, 7, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        DailyBattle b("2027-01-05T10:00:00");
        // Each day pays one gem, so the payment is the same whichever day is claimed.
        b.dm().gm.dailyRewards.assign(c.rewards, DailyReward(1, 0));
        b.dm().data.dailyClaimed = c.claimed;
        b.Open();
        // Works out the day to be claimed from the expected list. Its last entry is that day; an
        // empty list means the claim ended the cycle, so the day is the number already claimed,
        // such as 2 for {0, 1} in a cycle of three.
        const int day = c.afterClaim.empty() ? static_cast<int>(c.claimed.size()) : c.afterClaim.back();
        EXPECT_EQ(b.popup().day, day) << c.name;
        const std::vector<std::string> tiles = b.Tiles();
        // The calendar has more tiles than a short cycle has days. The spare ones must stay
        // inactive and show no reward, since there is no entry for them to read.
        for (size_t i = c.rewards; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i], "inactive") << c.name << ", tile " << i;
            EXPECT_FALSE(b.popup().days[i]->rewardGem->activeSelf()) << c.name << ", tile " << i;
        }
        const float gems = b.dm().data.gems;
        b.Claim();
        EXPECT_EQ(*b.dm().data.dailyClaimed, c.afterClaim) << c.name;
        EXPECT_FLOAT_EQ(b.dm().data.gems, gems + 1) << c.name;
    }
}

// Fractions of a second are cut off, so one tick under a second reads as zero, and a negative span
// reads as zero too. Whole days are dropped: a day and 61 seconds shows 00:01:01.
TEST(DailyReward, CountdownTextIsHoursMinutesSecondsOfTheSpan) {
    const int64_t s = WallClock::kTicksPerSecond;
    const struct {
        int64_t ticks;
        const char* text;
    } cases[] = {{0, "00:00:00"},        {7 * 3600 * s + 5 * 60 * s + 9 * s, "07:05:09"},
                 {86399 * s, "23:59:59"}, {s - 1, "00:00:00"},
                 {-5 * s, "00:00:00"},    {(86400 + 61) * s, "00:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(DailyRewardPopup::CountdownText(c.ticks), c.text) << c.ticks;
}

}  // namespace
}  // namespace qm
