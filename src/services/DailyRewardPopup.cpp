/*
 * Runs the daily reward calendar from the saved list of claimed days and the saved time of the
 * next claim. The length of the list is the current day, so Setup and ClaimDaily both repair the
 * list before they read it. Setup redraws everything and, while no claim is due, starts a
 * countdown routine that calls Setup again once one is. ClaimDaily records the claim, moves the
 * next claim time, pays through the reward popup and redraws.
 */
#include "services/DailyRewardPopup.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/GameEvents.h"
#include "battle/NumberFormat.h"
#include "progression/UpgradePopup.h"
#include "services/AnalyticsManager.h"
#include "services/DailyDay.h"
#include "data/Localization.h"
#include "battle/SoundCues.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <cstdio>

namespace qm {

namespace {

void SetShown(const ObjectRef& o, bool shown) {
    if (SceneObject* object = o.Get()) object->SetActive(shown);
}

void Write(const Handle<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

// The saved list is optional; the first use creates an empty one, so callers can hold a reference
// to it.
std::vector<int>& Claimed(DataManager& dm) {
    if (!dm.data.dailyClaimed) dm.data.dailyClaimed.emplace();
    return *dm.data.dailyClaimed;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// Shows the picture and amount of one reward in a panel: the gems when there are any, else the gold.
void ShowReward(const DailyReward& reward, const ObjectRef& coin, const ObjectRef& gem,
                const Handle<Label>& textCoin, const Handle<Label>& textGem) {
    // A reward with neither gems nor gold matches no branch and leaves the panel as it was.
    if (reward.gems > 0) {
        SetShown(gem, true);
        SetShown(coin, false);
        Write(textGem, NumberFormat::toMoney(reward.gems, false));
    } else if (reward.gold > 0) {
        SetShown(coin, true);
        SetShown(gem, false);
        Write(textCoin, NumberFormat::toMoney(reward.gold, false));
    }
}

/// Pays one day's reward through the reward popup, which credits and saves.
void Pay(const World& world, const DailyReward& reward) {
    Game* game = world.Single<Game>();
    UpgradePopup* popup = game ? game->upgradePopup.Get() : nullptr;
    if (!popup) {
        LogError("DailyRewardPopup.ClaimDaily: the scene has no reward popup; the reward is not paid");
        return;
    }
    if (reward.gems > 0)
        popup->SetupReward("gems", reward.gems);
    else if (reward.gold > 0)
        popup->SetupReward("coins", reward.gold);
}

}  // namespace

void DailyRewardPopup::OnEnable() {
    if (Game* game = world().Single<Game>())
        if (SceneObject* badge = game->dailyNotification.Get()) badge->SetActive(false);
    Setup();
    // Texts are built in code, so a language change needs a full redraw. The listener is keyed by
    // `this` and OnDisable takes it off again.
    GameEvents::LanguageChange(world()).Add(this, [this] { Setup(); });
}

void DailyRewardPopup::OnDisable() {
    GameEvents::LanguageChange(world()).Remove(this);
    // Routines stop with the object; the id must not outlive them.
    timerRoutine_ = {};
}

void DailyRewardPopup::Show() {
    gameObject().SetActive(true);
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayPopupOpenSound();
}

// Ten configured rewards give 7, four give 4, none gives 0.
int DailyRewardPopup::CycleLength(const DataManager& dm) {
    return static_cast<int>(std::min<size_t>(kCycleDays, dm.gm.dailyRewards.size()));
}

void DailyRewardPopup::RepairClaimed(DataManager& dm) {
    std::vector<int>& claimed = Claimed(dm);
    const int cycle = CycleLength(dm);
    // A full list counts as too long, because ClaimDaily empties it on the last day and so never
    // leaves one behind. The minimum of 1 keeps an empty list valid when no rewards are configured
    // and the cycle is 0.
    const bool tooLong = static_cast<int>(claimed.size()) >= std::max(cycle, 1);
    const bool outside = std::any_of(claimed.begin(), claimed.end(), [cycle](int d) { return d < 0 || d >= cycle; });
    if (!tooLong && !outside) return;
    LogWarning("daily rewards: the saved claimed days (" + std::to_string(claimed.size()) +
               " entries) do not fit a cycle of " + std::to_string(cycle) + " days; the cycle starts again");
    claimed.clear();
}

void DailyRewardPopup::Setup() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    RepairClaimed(*dm);
    const std::vector<int>& claimed = Claimed(*dm);
    const bool due = dm->CanClaimDaily();
    // Three claimed days make the current index 3, shown as "Day 4 reward".
    day = static_cast<int>(claimed.size());
    Write(textDayReward, TrFormat("Day {0} reward", {std::to_string(day + 1)}));

    for (size_t i = 0; i < days.size(); ++i) {
        DailyDay* tile = days[i].Get();
        if (!tile) continue;
        const int index = static_cast<int>(i);
        // Tiles past the end of a short cycle get no reward, which also keeps the index inside the
        // list.
        tile->ShowDay(index, index < CycleLength(*dm) ? &dm->gm.dailyRewards[i] : nullptr);
        if (Contains(claimed, index))
            tile->SetState("completed");
        else if (index == day)
            tile->SetState(due ? "active" : "next");
        else
            tile->SetState("inactive");
    }
    SetShown(rewardCurrent, due);
    SetShown(rewardNext, !due);
    // False only when the cycle is 0, since the repair keeps the list shorter than the cycle
    // otherwise.
    if (day < CycleLength(*dm)) {
        const DailyReward& reward = dm->gm.dailyRewards[static_cast<size_t>(day)];
        // Both panels get the same reward; only one of them is visible, depending on whether the
        // claim is due.
        ShowReward(reward, currentRewardCoin, currentRewardGem, textCurrentRewardCoin, textCurrentRewardGem);
        ShowReward(reward, nextRewardCoin, nextRewardGem, textNextRewardCoin, textNextRewardGem);
    }

    SetShown(claimable, due);
    SetShown(timer, !due);
    SetShown(dialog, !due);
    if (!due) {
        WriteCountdown(*dm);
        // Setup may run many times while the popup is open, so a running countdown is kept instead
        // of starting a second one.
        if (timerRoutine_.IsNull() && gameObject().activeInHierarchy()) timerRoutine_ = StartRoutine(TimerCountDown());
    }
}

void DailyRewardPopup::WriteCountdown(const DataManager& dm) {
    // dailyDate holds the local time at which the next claim opens, so the difference is the time
    // left.
    Write(textTimer, CountdownText(dm.data.dailyDate.Ticks() - dm.services().clock.LocalTicks()));
}

Routine DailyRewardPopup::TimerCountDown() {
    for (;;) {
        DataManager* dm = world().Single<DataManager>();
        if (!dm) break;
        if (dm->CanClaimDaily()) {
            // Forgotten before the redraw, or the Setup after the next claim would take this
            // finished routine for a running one and start no countdown.
            timerRoutine_ = {};
            Setup();
            break;
        }
        WriteCountdown(*dm);
        co_await WaitSeconds(kTimerStep);
    }
}

void DailyRewardPopup::ClaimDaily() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    RepairClaimed(*dm);
    std::vector<int>& claimed = Claimed(*dm);
    day = static_cast<int>(claimed.size());
    // A second press ends here, because the first one has already moved dailyDate forward.
    if (Contains(claimed, day) || !dm->CanClaimDaily()) return;
    const int claimedDay = day;
    // Copied, with a zero reward as the fallback when no rewards are configured; Pay then credits
    // nothing.
    const DailyReward reward = claimedDay < CycleLength(*dm) ? dm->gm.dailyRewards[static_cast<size_t>(claimedDay)]
                                                             : DailyReward(0, 0);
    // The claim is recorded before the payment, and both reach the file in one save: a crash can
    // neither pay a day twice nor lose a paid claim.
    claimed.push_back(claimedDay);
    // In a seven-day cycle the claim of index 6 empties the list, so the next claim is day 0
    // again.
    if (static_cast<int>(claimed.size()) >= CycleLength(*dm)) claimed.clear();
    // The next period counts from the moment of this claim, not from midnight or from the earlier
    // due time.
    dm->data.dailyDate = DateTime::FromTicks(
        dm->services().clock.LocalTicks() + DataManager::kDailyPeriodSeconds * WallClock::kTicksPerSecond,
        DateTime::Local);
    // The callback refers to the local `reward`, so it has to run before this method returns.
    dm->SaveAfter([&reward, this] { Pay(world(), reward); });
    // The event carries the zero-based index: the first day logs "daily_claim_0".
    if (AnalyticsManager* analytics = world().Single<AnalyticsManager>())
        analytics->LogEvent("daily_claim_" + std::to_string(claimedDay));
    // Shows the new day, or the restarted cycle, and starts the countdown.
    Setup();
}

std::string DailyRewardPopup::CountdownText(int64_t ticks) {
    // A time already past shows as 00:00:00. 90065 seconds are 25 hours, 1 minute and 5 seconds
    // and come out as "01:01:05", because the hours wrap at 24.
    const int64_t seconds = std::max<int64_t>(0, ticks / WallClock::kTicksPerSecond);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

}  // namespace qm
