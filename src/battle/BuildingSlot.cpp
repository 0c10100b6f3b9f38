#include "battle/BuildingSlot.h"

#include "battle/Game.h"
#include "services/AnalyticsManager.h"

#include "engine/SceneObject.h"

namespace qm {

void BuildingSlot::BuyTower() {
    if (!slotEnabled || built || !Game::instance) return;
    Game::instance->buildingSlot = this;
    Game::instance->SpawnNode("Tower");
    if (AnalyticsManager* a = AnalyticsManager::instance) a->LogEvent("build", "Tower", 0);
}

void BuildingSlot::Build() {
    built = true;
    gameObject().SetActive(false);
}

void BuildingSlot::Free() {
    built = false;
    gameObject().SetActive(true);
}

}  // namespace qm
