/*
 * Draws one calendar tile in two independent steps: SetState picks the look, and ShowDay writes
 * the day number and reward. Parts that are not linked are skipped.
 */
#include "services/DailyDay.h"

#include "battle/NumberFormat.h"
#include "data/ConfigRecords.h"
#include "data/Localization.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace qm {

void DailyDay::SetState(const std::string& state) {
    const bool known = state == "inactive" || state == "completed" || state == "active" || state == "next";
    if (!known) LogWarning("DailyDay.SetState: unknown state \"" + state + "\"; the tile shows inactive");
    state_ = known ? state : "inactive";
    // Pointers to the members, so the table copies no references.
    const std::pair<const ObjectRef*, const char*> looks[] = {
        {&stateInactive, "inactive"}, {&stateCompleted, "completed"}, {&stateActive, "active"}, {&stateNext, "next"}};
    // Compares with the stored state, not the argument, so an unknown name still lights the
    // inactive look.
    for (const auto& [look, name] : looks)
        if (SceneObject* o = look->Get()) o->SetActive(state_ == name);
}

void DailyDay::ShowDay(int index, const DailyReward* reward) {
    if (Label* l = textDay.Get()) l->SetText(TrFormat("Day {0}", {std::to_string(index + 1)}));
    const bool gems = reward && reward->gems > 0;
    // Gold counts only without gems: a reward of 5 gems and 100 gold shows the gem picture and 5.
    const bool gold = reward && !gems && reward->gold > 0;
    if (SceneObject* o = rewardGem.Get()) o->SetActive(gems);
    if (SceneObject* o = rewardCoin.Get()) o->SetActive(gold);
    if (Label* l = textReward.Get())
        l->SetText(gems ? NumberFormat::toMoney(reward->gems, false) : gold ? NumberFormat::toMoney(reward->gold, false) : "");
}

}  // namespace qm
