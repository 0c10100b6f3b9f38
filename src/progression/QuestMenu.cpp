/*
 * Opens, closes and fills the quest panel. Activating the object leads to OnEnable, which checks
 * the quests and redraws the rows, and on the first showing Setup builds them. Later changes
 * arrive through UpdateData.
 */
#include "progression/QuestMenu.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "progression/UpgradeHooks.h"
#include "progression/QuestCell.h"

#include "engine/Animator.h"

namespace qm {

void QuestMenu::OnEnable() {
    if (Game* game = world().Single<Game>()) {
        game->CheckAllQuests();
        // Hidden after the check, so the mark ends up off whatever CheckAllQuests did to it.
        if (SceneObject* mark = game->questNotification.Get()) mark->SetActive(false);
    }
    // On the first showing there are no cells yet; Setup then draws each one as it creates it.
    ResetData("");
    if (!setupDone_) {
        setupDone_ = true;
        Setup();
    }
}

void QuestMenu::Show() {
    gameObject().SetActive(true);
    UpgradeHooks::PlayPopupOpenSound(world());
}

void QuestMenu::Close() {
    if (Animator* a = animator.Get())
        a->SetBool("Close", true);
    else
        gameObject().SetActive(false);
}

void QuestMenu::Setup() {
    SceneObject* parent = container.Get();
    const SceneObject* cellTemplate = questTemplate.Get();
    DataManager* dm = world().Single<DataManager>();
    if (!parent || !cellTemplate || !dm) return;
    for (SceneObject* child : parent->Children()) world().Destroy(child);
    cells.clear();
    // The cells keep pointers into this list, so after it is rebuilt or resized they need a new
    // Setup.
    for (const QuestData& quest : dm->gm.quests) {
        SceneObject* copy = world().Instantiate(*cellTemplate, parent);
        copy->name = "Quest_" + quest.id;
        QuestCell* cell = copy->GetComponent<QuestCell>();
        if (!cell) continue;
        cells.emplace_back(cell);
        cell->Setup(quest);
    }
}

void QuestMenu::ResetData(const std::string& questId) {
    for (const Handle<QuestCell>& handle : cells) {
        QuestCell* cell = handle.Get();
        if (cell && (questId.empty() || cell->GetQuestId() == questId)) cell->UpdateData();
    }
}

// A hidden panel can skip the redraw because OnEnable refreshes the cells at the next showing.
void QuestMenu::UpdateData(const std::string& questId) {
    if (IsShown()) ResetData(questId);
}

}  // namespace qm
