#include "progression/ProgressionHooks.h"

#include "app/DataManager.h"
#include "battle/Game.h"
#include "data/ConfigRecords.h"

namespace qm {

void PayQuestReward(const QuestStep& step) {
    Game* game = Game::instance;
    if (!game) return;
    // The reward popup of the upgrade menus shows and credits rewards once it is in the scene.
    if (step.rewardType == "gold")
        game->RefundCoin(step.amount);
    else if (step.rewardType == "gems")
        game->RefundGems(step.amount);
}

// No sound manager is in the scene yet.
void PlayPopupOpenSound() {}
void PlayCoinSpendSound() {}

void LogProgressionEvent(const std::string& eventName, const std::string& parameter, double value) {
    DataManager* dm = DataManager::instance;
    if (dm && dm->links.logEventParameter) dm->links.logEventParameter(eventName, parameter, value);
}

}  // namespace qm
