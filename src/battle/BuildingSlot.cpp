/*
 * Places a tower on a tap and keeps the built flag and the object's visibility changing together
 * through Build and Free.
 */
#include "battle/BuildingSlot.h"
#include "engine/World.h"

#include "battle/Game.h"
#include "battle/AnalyticsCues.h"
#include "battle/TutorialLead.h"

#include "engine/SceneObject.h"

namespace qm {

void BuildingSlot::BuyTower() {
    if (!slotEnabled || built || !world().Single<Game>()) return;
    // Set before the spawn, because SpawnNode is given only the node type and not the slot.
    world().Single<Game>()->buildingSlot = this;
    world().Single<Game>()->SpawnNode("Tower");
    // The first lesson marks one slot after another until five stand.
    if (TutorialLead* tutorial = TutorialLead::Running(world()); tutorial && tutorial->curStep == 1 && world().Single<Game>()->CountBuiltSlots() <= 4)
        tutorial->FindEmptyBuildingSlot();
    if (AnalyticsCues* a = world().Single<AnalyticsCues>()) a->LogEvent("build", "Tower", 0);
}

void BuildingSlot::Build() {
    built = true;
    gameObject().SetActive(false);
}

// Undoes Build, making the slot able to take taps and drops again.
void BuildingSlot::Free() {
    built = false;
    gameObject().SetActive(true);
}

}  // namespace qm
