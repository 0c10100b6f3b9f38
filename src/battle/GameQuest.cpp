/*
 * Keeps the quest counters, records each finished quest step once in the save data, and switches
 * the buttons and marks that lead to the quest and tower-level menus. Game events enter through
 * IncreaseQuestProgress, which raises a counter and, outside a wave, tests that quest through
 * CheckQuestDone. During a wave the test is left to CheckQuests, a repeating routine that goes
 * over all quests and also refreshes the daily and tower-level badges. The counters live in the
 * save data, except for the wave, which is the spawner's own number.
 */
#include "state/DataManager.h"
#include "engine/World.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"
#include "battle/BattlePanels.h"

namespace qm {

namespace {

BattlePanels* PanelsOf(const Game& game) { return game.world().Single<BattlePanels>(); }

// Without panels the menu counts as closed, so ShowQuestMark may still light the mark.
bool QuestMenuShown(const Game& game) {
    const BattlePanels* panels = PanelsOf(game);
    return panels && panels->QuestMenuShown(game);
}

// Only ever turns the mark on, and not while the quest menu is open, where the player already sees
// the quests.
void ShowQuestMark(const Game& game) {
    if (SceneObject* mark = game.questNotification.Get(); mark && !QuestMenuShown(game)) mark->SetActive(true);
}

}  // namespace

void Game::IncreaseQuestProgress(const std::string& questId, float amount) {
    // Zero, negative and NaN amounts are dropped here, so a counter can only grow through this
    // method.
    if (!(amount > 0)) return;
    DataManager* dm = world().Single<DataManager>();
    EnemySpawner* spawner = world().Single<EnemySpawner>();
    // The counters change in memory only. A caller that needs them stored saves afterwards, as
    // SpendCoin and SpendGems do.
    if (dm) {
        SaveData& d = dm->data;
        if (questId == "zombie_killed")
            d.killedZombies += amount;
        else if (questId == "crushers_killed")
            d.killedBigZombies += amount;
        else if (questId == "bosses_killed")
            d.killedBosses += amount;
        else if (questId == "ammo_used")
            d.spentAmmo += amount;
        else if (questId == "headshots")
            d.headshots += amount;
        else if (questId == "max_level")
            d.towerUnlocked += static_cast<int>(amount);
        else if (questId == "towers_upgrades")
            d.upgradedTowers += amount;
        else if (questId == "workers_upgrades")
            d.upgradedWorkers += amount;
        else if (questId == "powerup_used")
            d.usedPowerups += amount;
        else if (questId == "coins_spent")
            d.spentCoins += amount;
        else if (questId == "diamonds_spent")
            d.spentGems += amount;
    }
    // The wave counter is a progress counter too: this raise is what advances it.
    if (questId == "wave_reached" && spawner) spawner->wave += static_cast<int>(amount);
    // No completion check during a wave: the periodic check finds those steps.
    if (spawner && spawner->waveActive) return;
    // CheckQuestDone is true only on the call that records the step, so a step already recorded
    // does not light the mark again from here. The panel is updated either way, as the progress
    // has moved.
    if (CheckQuestDone(questId)) ShowQuestMark(*this);
    if (BattlePanels* panels = PanelsOf(*this)) panels->UpdateQuest(*this, questId);
}

// The reading side of IncreaseQuestProgress: a new quest id needs a branch in both, or its
// progress stays 0. The wave is answered before the save data is checked, because it comes from
// the spawner and needs no DataManager.
float Game::GetCurrentQuestProgress(const std::string& questId) const {
    const DataManager* dm = world().Single<DataManager>();
    if (questId == "wave_reached") return world().Single<EnemySpawner>() ? static_cast<float>(world().Single<EnemySpawner>()->wave) : 0;
    if (!dm) return 0;
    const SaveData& d = dm->data;
    if (questId == "zombie_killed") return d.killedZombies;
    if (questId == "crushers_killed") return d.killedBigZombies;
    if (questId == "bosses_killed") return d.killedBosses;
    if (questId == "ammo_used") return d.spentAmmo;
    if (questId == "headshots") return d.headshots;
    if (questId == "max_level") return static_cast<float>(d.towerUnlocked);
    if (questId == "towers_upgrades") return d.upgradedTowers;
    if (questId == "workers_upgrades") return d.upgradedWorkers;
    if (questId == "powerup_used") return d.usedPowerups;
    if (questId == "coins_spent") return d.spentCoins;
    if (questId == "diamonds_spent") return d.spentGems;
    return 0;
}

// Returns true only when this call records the current step as reached. With a goal of 100 and
// progress of 120, the first call adds the record and returns true; the next finds the same quest
// and step and returns false. This lets CheckAllQuests repeat the test without adding duplicates.
bool Game::CheckQuestDone(const std::string& questId) {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return false;
    const QuestData* quest = dm->gm.FindQuest(questId);
    if (!quest) return false;
    const float goal = quest->GetCurrentGoal(dm->data);
    // A goal that is not above zero would count as reached at once, so it is treated as no goal.
    if (!(goal > 0)) return false;
    const int step = quest->GetCurrentStep(dm->data);
    if (GetCurrentQuestProgress(questId) < goal) return false;
    // The list is optional in the save data and is created when the first reached step needs it.
    if (!dm->data.questData) dm->data.questData.emplace();
    for (const QuestSaveData& r : *dm->data.questData)
        if (r.questId && *r.questId == questId && r.step == step) return false;
    dm->data.questData->push_back(QuestSaveData{questId, step, false});
    if (BattlePanels* panels = PanelsOf(*this)) panels->ResetQuest(*this, questId);
    return true;
}

void Game::CheckAllQuests() {
    DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    for (const QuestData& quest : dm->gm.quests) {
        CheckQuestDone(quest.id);
        // Claimability is tested apart from the result above, so the mark also appears for a step
        // that was recorded on an earlier pass and is still waiting to be claimed.
        if (quest.IsClaimable(dm->data)) ShowQuestMark(*this);
    }
}

// Checks at once and then after each defaultWaitTime. Steps reached during a wave are found here,
// since IncreaseQuestProgress returns before its own check then.
Routine Game::CheckQuests() {
    for (;;) {
        CheckAllQuests();
        CheckDailyReward();
        CheckTowerLevelUpgrade();
        co_await WaitSeconds(defaultWaitTime);
    }
}

// The button appears from wave 3 on and stays hidden when there is no spawner.
void Game::ShowQuests() {
    if (SceneObject* button = buttonQuest.Get())
        button->SetActive(world().Single<EnemySpawner>() && world().Single<EnemySpawner>()->wave > 2);
}

void Game::ShowTowerLevel() {
    SceneObject* button = buttonTowerLevel.Get();
    if (!button) return;
    const BattlePanels* panels = PanelsOf(*this);
    // The value is empty both without panels and when the panels name no first wave, and either
    // case hides the button. With a first wave of 5, the button is hidden at wave 4 and shown at
    // wave 5.
    const std::optional<int> firstWave = panels ? panels->TowerLevelFirstWave(*this) : std::nullopt;
    // Without unlocking waves nothing can ever be bought there.
    button->SetActive(firstWave && world().Single<EnemySpawner>() && world().Single<EnemySpawner>()->wave >= *firstWave);
}

// The mark and the glow always get the same state: on while an upgrade is possible and its menu is
// closed. Both are written on each pass, so they also go out again once the upgrade is no longer
// possible.
void Game::CheckTowerLevelUpgrade() {
    BattlePanels* panels = PanelsOf(*this);
    const bool shown = panels && panels->TowerLevelMenuShown(*this);
    const bool can = panels && panels->CanUpgradeTowerLevel(*this);
    if (SceneObject* mark = towerLevelNotification.Get()) mark->SetActive(!shown && can);
    if (SceneObject* glow = wallUpgradeGlow.Get()) glow->SetActive(!shown && can);
}

}  // namespace qm
