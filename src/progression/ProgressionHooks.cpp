/*
 * Turns a claimed quest step into a reward popup and an analytics event.
 */
#include "progression/ProgressionHooks.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/ConfigRecords.h"
#include "progression/UpgradePopup.h"

#include "engine/Log.h"

namespace qm {

void PayQuestReward(World& world, const QuestStep& step) {
    Game* game = world.Single<Game>();
    UpgradePopup* popup = game ? game->upgradePopup.Get() : nullptr;
    if (!popup) return;
    // Quest data says "gold" where the popup's kind is "coins"; "gems" is the same word in both.
    if (step.rewardType == "gold")
        popup->SetupReward("coins", step.amount);
    else if (step.rewardType == "gems")
        popup->SetupReward("gems", step.amount);
    else
        LogWarning("quest reward of kind \"" + step.rewardType + "\": nothing paid");
}

void LogQuestClaim(World& world, const std::string& questId, int step) {
    DataManager* dm = world.Single<DataManager>();
    // The event callback is optional: while it is unset, the claim goes unlogged and nothing else
    // changes.
    if (dm && dm->links.logEventParameter) dm->links.logEventParameter("quest_claim", questId, step);
}

}  // namespace qm
