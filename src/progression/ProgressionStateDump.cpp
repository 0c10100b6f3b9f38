/*
 * Writes the state of the quest and tower level panels as JSON, reading what the panels hold
 * rather than redrawing them. Write finds the panels through Game, and Cell turns one quest row
 * into an object. A missing part gives null, whereas a part that exists but is hidden gives false,
 * so a reader can tell the two apart.
 */
#include "progression/ProgressionStateDump.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/QuestData.h"
#include "progression/QuestCell.h"
#include "progression/QuestMenu.h"
#include "progression/UpgradeTowerLevel.h"
#include "progression/UpgradeTowerPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

Json Shown(const ObjectRef& o) { return o ? Json(o->activeInHierarchy()) : Json(); }
Json PathOf(const ObjectRef& o) { return o ? Json(o->UniquePath()) : Json(); }
Json TextOf(const Handle<Label>& l) { return l ? Json(l->PlainText()) : Json(); }

// Progress leaves the switch and shares the final return, which also covers a value outside the
// enum.
const char* StateName(QuestCell::State s) {
    switch (s) {
        case QuestCell::State::Claimable: return "claimable";
        case QuestCell::State::Max: return "max";
        case QuestCell::State::Progress: break;
    }
    return "progress";
}

// Progress, goal and state are what the cell last drew, while the reward is worked out from the
// save at this moment. The two can differ if the save changed after the last redraw.
Json Cell(const QuestCell& cell, const SaveData& data) {
    Json c;
    c["id"] = cell.GetQuestId();
    c["progress"] = cell.shownProgress();
    c["goal"] = cell.shownGoal();
    c["state"] = StateName(cell.state());
    const QuestStep* step = nullptr;
    if (cell.questData) {
        // Same order as QuestCell::UpdateData: a reward that waits comes before the step in
        // progress, so the dump names the reward the row offers.
        step = cell.questData->GetClaimableReward(data);
        if (!step) step = cell.questData->GetCurrentReward(data);
    }
    // Two pairs that each start with a string make nlohmann build an object, here with the keys
    // "kind" and "amount", not an array of arrays.
    c["reward"] = step ? Json{{"kind", step->rewardType}, {"amount", step->amount}} : Json();
    c["claimPath"] = cell.buttonClaim ? Json(cell.buttonClaim->gameObject().UniquePath()) : Json();
    return c;
}

}  // namespace

void ProgressionStateDump::Write(const World& world, Json& state) {
    const Game* game = world.Single<Game>();
    const DataManager* dm = world.Single<DataManager>();
    if (!game || !dm) return;

    // References into an ordered_json can dangle once a key is added beside them. Each section is
    // therefore finished before the next key goes into state, and "cells" comes last within
    // "quests".
    Json& quests = state["quests"];
    quests["buttonShown"] = Shown(game->buttonQuest);
    quests["notification"] = Shown(game->questNotification);
    const QuestMenu* menu = game->questMenu ? game->questMenu->GetComponent<QuestMenu>() : nullptr;
    quests["menuShown"] = menu ? Json(menu->IsShown()) : Json();
    quests["openPath"] = PathOf(game->buttonQuest);
    Json& cells = quests["cells"] = Json::array();
    // The rows are listed even while the menu is hidden. Before its first showing there are none,
    // and the array stays empty.
    if (menu)
        for (const Handle<QuestCell>& cell : menu->cells)
            if (cell) cells.push_back(Cell(*cell, dm->data));

    Json& tower = state["towerLevel"];
    UpgradeTowerLevel* panel =
        game->towerLevelUpgrade ? game->towerLevelUpgrade->GetComponent<UpgradeTowerLevel>() : nullptr;
    tower["buttonShown"] = Shown(game->buttonTowerLevel);
    tower["notification"] = Shown(game->towerLevelNotification);
    tower["glow"] = Shown(game->wallUpgradeGlow);
    tower["shown"] = panel ? Json(panel->IsShown()) : Json();
    tower["level"] = panel ? TextOf(panel->textLevel) : Json();
    tower["canUpgrade"] = panel ? Json(panel->CanUpgrade()) : Json();
    tower["text"] = panel ? TextOf(panel->progressText) : Json();
    // Needs both the panel and its bar image; if either is absent the value is null, not 0, which
    // would read as an empty bar.
    tower["fill"] = panel && panel->progressFill ? Json(panel->progressFill->fillAmount()) : Json();
    tower["cost"] = panel ? TextOf(panel->textCost) : Json();
    tower["openPath"] = PathOf(game->buttonTowerLevel);
    tower["buyPath"] = panel && panel->buttonUpgrade ? Json(panel->buttonUpgrade->gameObject().UniquePath()) : Json();

    Json& popup = state["towerUpgradePopup"];
    const UpgradeTowerPopup* p = UpgradeTowerPopup::Of(*game);
    popup["shown"] = p ? Json(p->gameObject().activeInHierarchy()) : Json();
    popup["level"] = p ? Json(p->level()) : Json();
}

}  // namespace qm
