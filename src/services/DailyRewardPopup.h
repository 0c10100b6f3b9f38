#pragma once
// The seven-day reward calendar. Each showing redraws it: the claimed days, the current day with
// its reward, and either the claim button (a claim is due) or the countdown to the next claim. A
// claim takes the next day of the cycle and pays it through the reward popup; after the last day
// the cycle starts again.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class Button;
class DailyDay;
class DataManager;
class Label;

class DailyRewardPopup : public ComponentOf<DailyRewardPopup> {
public:
    /// One claim period's length in days; a shorter reward list makes a shorter cycle.
    static constexpr int kCycleDays = 7;
    static constexpr float kTimerStep = 0.5f;

    /// One tile per calendar day; index = day index.
    std::vector<Handle<DailyDay>> days;
    Handle<Label> textDayReward;
    ObjectRef claimable;
    ObjectRef dialog;
    ObjectRef timer;
    ObjectRef rewardCurrent;
    ObjectRef currentRewardCoin;
    ObjectRef currentRewardGem;
    Handle<Label> textCurrentRewardCoin;
    Handle<Label> textCurrentRewardGem;
    ObjectRef rewardNext;
    ObjectRef nextRewardCoin;
    ObjectRef nextRewardGem;
    Handle<Label> textNextRewardCoin;
    Handle<Label> textNextRewardGem;
    Handle<Label> textTimer;
    /// The claim button inside `claimable`, for the driver's dump.
    Handle<Button> buttonClaim;

    template <typename V>
    static void Fields(V& v) {
        v.Link("days", &DailyRewardPopup::days);
        v.Link("textDayReward", &DailyRewardPopup::textDayReward);
        v.Link("claimable", &DailyRewardPopup::claimable);
        v.Link("dialog", &DailyRewardPopup::dialog);
        v.Link("timer", &DailyRewardPopup::timer);
        v.Link("rewardCurrent", &DailyRewardPopup::rewardCurrent);
        v.Link("currentRewardCoin", &DailyRewardPopup::currentRewardCoin);
        v.Link("currentRewardGem", &DailyRewardPopup::currentRewardGem);
        v.Link("textCurrentRewardCoin", &DailyRewardPopup::textCurrentRewardCoin);
        v.Link("textCurrentRewardGem", &DailyRewardPopup::textCurrentRewardGem);
        v.Link("rewardNext", &DailyRewardPopup::rewardNext);
        v.Link("nextRewardCoin", &DailyRewardPopup::nextRewardCoin);
        v.Link("nextRewardGem", &DailyRewardPopup::nextRewardGem);
        v.Link("textNextRewardCoin", &DailyRewardPopup::textNextRewardCoin);
        v.Link("textNextRewardGem", &DailyRewardPopup::textNextRewardGem);
        v.Link("textTimer", &DailyRewardPopup::textTimer);
        v.Link("buttonClaim", &DailyRewardPopup::buttonClaim);
    }
    /// Opened by itself in this game scene already; false with every load of the scene.
    bool autoOpened = false;
    /// The current day index.
    int day = 0;

    /// Each showing takes the badge off the daily button and redraws.
    void OnEnable() override;
    void OnDisable() override;

    /// The daily button, and the game controller when a claim is due.
    void Show();
    void Setup();
    /// The claim button: pays the current day once when a claim is due.
    void ClaimDaily();
    bool IsShown() const { return gameObject().activeInHierarchy(); }

    /// Days in one cycle: seven, fewer when the configuration lists fewer rewards.
    static int CycleLength(const DataManager& dm);
    /// A time span as two-digit hours, minutes and seconds ("07:05:09"); whole seconds, days left out.
    static std::string CountdownText(int64_t ticks);

private:
    Routine TimerCountDown();
    void WriteCountdown(const DataManager& dm);
    /// A claimed list the calendar cannot hold (too long, a day outside the cycle) starts the cycle again.
    static void RepairClaimed(DataManager& dm);

    RoutineId timerRoutine_;
};

}  // namespace qm
