#pragma once
// Brings the workers onto the field: one per scene, found in its world's registry. The worker pool is
// filled one frame after Setup, then as many workers as the "workers" upgrade allows are spawned
// around the worker container.

#include "engine/FieldTable.h"
#include "enemies/ObjectPoolItem.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class Worker;

class WorkerSpawner : public ComponentOf<WorkerSpawner> {
public:
    /// The pool key of a worker: the template's name.
    static constexpr const char* kWorkerName = "Worker";
    /// Half the side of the square around the container where workers appear.
    static constexpr float kSpawnSpread = 1;

    WorkerSpawner() = default;
    /// A copy takes the recipe and the container, not the pool or the workers.
    WorkerSpawner(const WorkerSpawner& other) : ComponentOf(other) { CopyFields(*this, other); }
    ~WorkerSpawner() override;

    /// Parent and starting area of the workers.
    ObjectRef workerContainer;
    std::vector<ObjectRef> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;
    /// Every worker spawned in this scene, in spawn order; never shrinks.
    std::vector<Handle<Worker>> workers;

    template <typename V>
    static void Fields(V& v) {
        v.Link("workerContainer", &WorkerSpawner::workerContainer);
        v.Value("itemsToPool", &WorkerSpawner::itemsToPool);
    }

    /// Called by the game controller when the level is set up.
    void Setup();
    Routine StartSetup();
    /// Fills the worker pool anew and starts an empty worker list.
    void StartPooler();
    /// An inactive worker from the pool (grown by one when all are in use), or null.
    SceneObject* GetPooledObject();
    /// Brings `num` more workers onto the field; a spawn that finds no worker is skipped.
    void SpawnWorker(int num);
    /// Every worker takes the current "speed" upgrade.
    void UpdateStats();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qm
