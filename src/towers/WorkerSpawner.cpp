#include "towers/WorkerSpawner.h"
#include "engine/World.h"

#include "data/ConfigPlayability.h"
#include "state/DataManager.h"
#include "enemies/ObjectPool.h"
#include "towers/Worker.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// A configuration that asks for more is logged and held to this many (a start above it is refused).
constexpr int kMaxWorkers = ConfigPlayability::kMaxWorkers;

int WorkersToSpawn(const World& world) {
    const DataManager* dm = world.Single<DataManager>();
    const Upgrade* upgrade = dm ? dm->gm.FindUpgrade("workers") : nullptr;
    if (!upgrade) {
        LogWarning("WorkerSpawner: no upgrade \"workers\" in the configuration; no worker is spawned");
        return 0;
    }
    const float value = std::trunc(upgrade->CalculateCurrent(dm->data));
    if (!(value >= 0)) return 0;  // negative or NaN
    if (value > static_cast<float>(kMaxWorkers)) {
        LogWarning("WorkerSpawner: \"workers\" gives " + std::to_string(value) + " workers; held to " +
                   std::to_string(kMaxWorkers));
        return kMaxWorkers;
    }
    return static_cast<int>(value);
}

}  // namespace

WorkerSpawner::~WorkerSpawner() {}

void WorkerSpawner::Awake() {
    if (WorkerSpawner* other = world().Single<WorkerSpawner>(); other && other != this) {
        LogWarning("WorkerSpawner on '" + gameObject().Path() + "': the scene already has one; removed");
        world().Destroy(&gameObject());
        return;
    }
    world().RegisterSingle(this);
}

void WorkerSpawner::OnDestroy() {
    world().UnregisterSingle(this);
}

void WorkerSpawner::Setup() { StartRoutine(StartSetup()); }

Routine WorkerSpawner::StartSetup() {
    co_await NextFrame();
    StartPooler();
    SpawnWorker(WorkersToSpawn(world()));
}

// Clears the list along with the pool, so SpawnWorker has to follow to put workers back on the
// field.
void WorkerSpawner::StartPooler() {
    // A second set-up in the same scene starts over: workers of the first fill would otherwise keep
    // walking without being counted on the way to any tower.
    for (const ObjectRef& old : pooledObjects)
        if (SceneObject* o = old.Get()) world().Destroy(o);
    ObjectPool::Fill(itemsToPool, pooledObjects, world(), workerContainer.Get());
    workers.clear();
}

SceneObject* WorkerSpawner::GetPooledObject() {
    return ObjectPool::Get(itemsToPool, pooledObjects, kWorkerName, ObjectPool::Key::Name, world(),
                           workerContainer.Get());
}

void WorkerSpawner::SpawnWorker(int num) {
    for (int i = 0; i < num; ++i) {
        SceneObject* object = GetPooledObject();
        if (!object) continue;
        Worker* w = object->GetComponent<Worker>();
        if (!w) {
            LogWarning("WorkerSpawner: the pooled object '" + object->Path() + "' has no Worker; skipped");
            continue;
        }
        const SceneObject* container = workerContainer.Get();
        const Vec3 base = container ? container->Position() : gameObject().Position();
        Random& random = GlobalRandom();
        const float dx = random.Range(-kSpawnSpread, kSpawnSpread);
        const float dy = random.Range(-kSpawnSpread, kSpawnSpread);
        object->SetPosition(Vec3{base.x + dx, base.y + dy, base.z});
        object->SetLocalRotation(0);
        w->UpdateSpeed();
        // A worker shown again is still the same worker: listing it twice would count its load twice.
        if (std::none_of(workers.begin(), workers.end(),
                         [w](const Handle<Worker>& h) { return h.Get() == w; }))
            workers.emplace_back(w);
        object->SetActive(true);
    }
}

void WorkerSpawner::UpdateStats() {
    for (const Handle<Worker>& h : workers)
        if (Worker* w = h.Get()) w->UpdateSpeed();
}

}  // namespace qm
