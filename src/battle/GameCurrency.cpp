#include "state/DataManager.h"
#include "engine/World.h"
#include "battle/Game.h"
#include "battle/BattlePanels.h"
#include "battle/NumberFormat.h"
#include "battle/PowerupBar.h"

#include "engine/Label.h"

namespace qm {

// Each change is written to the save file before anything else, so a crash after it loses nothing.

void Game::SpendCoin(float cost) {
    if (!world().Single<DataManager>()) return;
    DataManager& dm = *world().Single<DataManager>();
    dm.data.money -= cost;
    IncreaseQuestProgress("coins_spent", cost);
    dm.Save();
    UpdateMoney();
}

void Game::SpendGems(float cost) {
    if (!world().Single<DataManager>()) return;
    DataManager& dm = *world().Single<DataManager>();
    dm.data.gems -= cost;
    IncreaseQuestProgress("diamonds_spent", cost);
    dm.Save();
    // The refill offer cannot be paid with fewer than one gem left.
    if (BattlePanels* panels = world().Single<BattlePanels>(); panels && ammoRefill) panels->CloseRefillIfNoGems(*this);
    UpdateMoney();
}

void Game::RefundCoin(float refund) {
    if (!world().Single<DataManager>()) return;
    DataManager& dm = *world().Single<DataManager>();
    dm.data.money += refund;
    dm.Save();
    UpdateMoney();
}

void Game::RefundGems(float refund) {
    if (!world().Single<DataManager>()) return;
    DataManager& dm = *world().Single<DataManager>();
    dm.data.gems += refund;
    dm.Save();
    UpdateMoney();
}

void Game::UpdateMoney() {
    if (!world().Single<DataManager>()) return;
    const SaveData& data = world().Single<DataManager>()->data;
    if (textMoney) textMoney->SetText(NumberFormat::toMoney(data.money, false));
    if (textGems) textGems->SetText(NumberFormat::toMoney(data.gems, false));
    // The menus' price buttons follow the balance.
    if (BattlePanels* panels = world().Single<BattlePanels>()) panels->UpdateUpgradeValues(*this);
    if (PowerupBar* bar = powerupsIdle.Get()) bar->UpdateValues();
}

}  // namespace qm
