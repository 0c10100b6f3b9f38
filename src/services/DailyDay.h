#pragma once
// One tile of the daily reward calendar: four looks, of which exactly one is shown.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class Label;
struct DailyReward;

class DailyDay : public ComponentOf<DailyDay> {
public:
    ObjectRef stateInactive;
    ObjectRef stateCompleted;
    ObjectRef stateActive;
    ObjectRef stateNext;
    /// The day's number and the reward it pays, each optional.
    Handle<Label> textDay;
    ObjectRef rewardCoin;
    ObjectRef rewardGem;
    Handle<Label> textReward;

    template <typename V>
    static void Fields(V& v) {
        v.Link("stateInactive", &DailyDay::stateInactive);
        v.Link("stateCompleted", &DailyDay::stateCompleted);
        v.Link("stateActive", &DailyDay::stateActive);
        v.Link("stateNext", &DailyDay::stateNext);
        v.Link("textDay", &DailyDay::textDay);
        v.Link("rewardCoin", &DailyDay::rewardCoin);
        v.Link("rewardGem", &DailyDay::rewardGem);
        v.Link("textReward", &DailyDay::textReward);
    }

    /// "inactive", "completed", "active" or "next": shows that look and hides the other three. An
    /// unknown state is logged and shows the inactive look.
    void SetState(const std::string& state);
    /// Writes "Day N" for day index `index` and the reward: the gems when there are any, else the
    /// gold; without a reward (a list shorter than the calendar) no picture and no amount.
    void ShowDay(int index, const DailyReward* reward);
    /// The state last set; empty before the first.
    const std::string& state() const { return state_; }

private:
    std::string state_;
};

}  // namespace qm
