/*
 * Turns a tap on a free slot into a tower request to Game, and keeps the `built` flag and the slot
 * object's visibility opposite to each other as the slot is taken or freed.
 */
#include "battle/BuildingSlot.h"

#include "battle/Game.h"
#include "services/AnalyticsManager.h"
#include "ui/Tutorial.h"

#include "engine/SceneObject.h"

namespace qm {

void BuildingSlot::BuyTower() {
    if (!slotEnabled || built || !Game::instance) return;
    // Set before the spawn call, which is given only the kind, not the slot.
    Game::instance->buildingSlot = this;
    Game::instance->SpawnNode("Tower");
    // The first lesson marks one slot after another until five stand.
    if (Tutorial* tutorial = Tutorial::Running(); tutorial && tutorial->curStep == 1 && Game::instance->CountBuiltSlots() <= 4)
        tutorial->FindEmptyBuildingSlot();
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
