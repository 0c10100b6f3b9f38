#include "progression/PowerupsIdle.h"

#include "app/DataManager.h"
#include "data/Powerup.h"
#include "progression/PowerupIdle.h"

#include "engine/World.h"

namespace qm {

void PowerupsIdle::CreateButtons() {
    for (SceneObject* child : gameObject().Children()) world().Destroy(child);
    powerups.clear();
    const DataManager* dm = DataManager::instance;
    const SceneObject* original = powerupTemplate.Get();
    if (dm && original)
        for (const Powerup& p : dm->gm.powerupData) {
            SceneObject* copy = world().Instantiate(*original, &gameObject());
            copy->name = p.powerupType;
            PowerupIdle* cell = copy->GetComponent<PowerupIdle>();
            if (!cell) continue;
            cell->Setup(p);
            powerups.emplace_back(cell);
        }
    cellsMade_ = true;
    UpdateValues();
}

void PowerupsIdle::UpdateValues() {
    if (!gameObject().activeInHierarchy() || !cellsMade_) return;
    for (const Handle<PowerupIdle>& cell : powerups)
        if (PowerupIdle* c = cell.Get()) c->CheckState();
}

}  // namespace qm
