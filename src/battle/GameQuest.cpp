#include "app/DataManager.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"

namespace qm {

void Game::IncreaseQuestProgress(const std::string& questId, float amount) {
    if (!(amount > 0)) return;
    DataManager* dm = DataManager::instance;
    EnemySpawner* spawner = EnemySpawner::instance;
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
    // The quest completion check (never during a wave) joins here with the quest menu.
}

}  // namespace qm
