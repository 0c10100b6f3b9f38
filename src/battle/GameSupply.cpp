/*
 * Works out how much a worker carries, where the Crafter stands and which tower should be supplied
 * next. The tower search counts bullets still on their way as already delivered, so workers do not
 * all head for one gap. Those sums are taken afresh from the spawner's worker list on each call,
 * so no reservation has to be undone when a worker drops out.
 */
#include "state/DataManager.h"
#include "engine/World.h"
#include "battle/Game.h"
#include "battle/Building.h"
#include "towers/Tower.h"
#include "towers/Worker.h"
#include "towers/WorkerSpawner.h"

#include "engine/Log.h"

namespace qm {
namespace {

bool OnTheWay(const Worker& w) {
    return w.IsActive() && w.loaded &&
           (w.workerState == WorkerState::Run || w.workerState == WorkerState::Pick);
}

}  // namespace

void Game::UpdateWorkerLoad() {
    const DataManager* dm = world().Single<DataManager>();
    if (!dm) return;
    const Upgrade* carry = dm->gm.FindUpgrade("carry");
    if (!carry) {
        LogWarning("Game: no upgrade \"carry\" in the configuration; a load stays " +
                   std::to_string(maxLoad));
        return;
    }
    // GetLevel gives 0 when the saved state has no record of it.
    maxLoad = carry->CalculateUpgrade(carry->GetLevel(dm->data));
}

// The children are scanned only while the cached handle is empty. With several Crafters the last
// child wins, and a miss is stored as null, so the next call scans again.
SceneObject* Game::FindCrafter() {
    if (SceneObject* cached = _crafter.Get()) return cached;
    const SceneObject* container = buildingContainer.Get();
    if (!container) return nullptr;
    SceneObject* found = nullptr;
    for (SceneObject* child : container->Children()) {
        if (child->IsBeingDestroyed()) continue;
        const Building* node = child->GetComponent<Building>();
        if (node && node->nodeType == "Crafter") found = child;
    }
    _crafter.Reset(found);
    return found;
}

// The lowest projected count wins, not the lowest share of the maximum. With room for 10 each, a
// tower holding 2 with 6 on the way (8) loses to one holding 5 with none coming (5). Ties keep the
// earlier child; null means no active tower has room.
Tower* Game::FindTower() const {
    const SceneObject* container = buildingContainer.Get();
    if (!container) return nullptr;
    Tower* best = nullptr;
    float bestProjected = 0;
    for (const SceneObject* child : container->Children()) {
        if (child->IsBeingDestroyed()) continue;
        Tower* tower = child->GetComponent<Tower>();
        if (!tower || !tower->IsActive()) continue;
        // A tower merged away is on its way out: what is carried there would be lost.
        if (const Building* node = child->GetComponent<Building>(); node && node->isDeleting) continue;
        const float projected = tower->bullets + BulletsOnWay(tower);
        if (projected >= tower->maxBullets) continue;
        if (!best || projected < bestProjected) {
            best = tower;
            bestProjected = projected;
        }
    }
    return best;
}

float Game::BulletsOnWay(const Tower* tower) const {
    const WorkerSpawner* spawner = world().Single<WorkerSpawner>();
    if (!spawner || !tower) return 0;
    float sum = 0;
    for (const Handle<Worker>& h : spawner->workers) {
        const Worker* w = h.Get();
        if (w && OnTheWay(*w) && w->targetTower.Get() == tower) sum += w->load;
    }
    return sum;
}

// The wall is matched by target name, since it has no Tower handle to compare.
float Game::HealthOnWay() const {
    const WorkerSpawner* spawner = world().Single<WorkerSpawner>();
    if (!spawner) return 0;
    float sum = 0;
    for (const Handle<Worker>& h : spawner->workers) {
        const Worker* w = h.Get();
        if (w && OnTheWay(*w) && w->curTarget == "Wall") sum += w->load;
    }
    return sum;
}

}  // namespace qm
