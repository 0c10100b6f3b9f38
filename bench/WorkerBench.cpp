// One simulation step of the shipped game scene with every slot holding a tower that never fills and
// N workers carrying ammunition to them: path agents walking and re-planning, dispatch (the projected
// stock of every tower, counting every worker's load on the way), arrivals, the stuck check, the
// worker animators and poses. No zombies, and the HUD is switched off so that only the field is
// measured.

#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "platform/headless/FileResources.h"
#include "scenes/GameScene.h"
#include "towers/Tower.h"
#include "towers/Worker.h"
#include "towers/WorkerSpawner.h"

#include "engine/Random.h"
#include "engine/StateDump.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace qm {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Base {
    World world;
    StateDump dump;
    FileResources resources{std::filesystem::path(QM_SOURCE_DIR) / "assets"};

    explicit Base(int workers) {
        GlobalRandom().Seed(7);
        world.LoadScene(GameScene::kName, [this](World& w) { GameScene::Build(w, dump, resources); });
        if (SceneObject* canvas = world.FindByPath("Canvas")) canvas->SetActive(false);
        world.Step(kFrame, kFrame);  // the path grid scans on its first step
        Game& game = *world.Single<Game>();
        game.FindActiveWallColliders();
        for (const Handle<BuildingSlot>& slot : game.buildingSlots) {
            game.buildingSlot = slot;
            game.SpawnNode("Tower");
        }
        world.Step(kFrame, kFrame);  // the towers start
        for (SceneObject* child : game.buildingContainer->Children())
            if (Tower* tower = child->GetComponent<Tower>()) {
                tower->MakeItActive();
                tower->baseBullets = 1e9f;  // never full: every worker always finds work
                tower->UpgradeStats();
            }
        WorkerSpawner& spawner = *world.Single<WorkerSpawner>();
        spawner.StartPooler();
        spawner.SpawnWorker(workers);
        // Let the first paths arrive and the workers spread over their cycles.
        for (int i = 0; i < 600; ++i) world.Step(kFrame, kFrame);
    }
    ~Base() { world.Shutdown(); }
};

void BM_SupplyStep(benchmark::State& state) {
    Base base(static_cast<int>(state.range(0)));
    const WorkerSpawner& spawner = *base.world.Single<WorkerSpawner>();
    for (auto _ : state) base.world.Step(kFrame, kFrame);
    int running = 0, carrying = 0;
    for (const Handle<Worker>& w : spawner.workers) {
        running += w->workerState == WorkerState::Run;
        carrying += w->loaded;
    }
    state.counters["workers"] = static_cast<double>(spawner.workers.size());
    state.counters["running"] = running;
    state.counters["carrying"] = carrying;
}
BENCHMARK(BM_SupplyStep)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The dispatch query alone: the tower an idle worker is sent to, with every worker's load counted.
void BM_FindTower(benchmark::State& state) {
    Base base(static_cast<int>(state.range(0)));
    const Game& game = *base.world.Single<Game>();
    for (auto _ : state) benchmark::DoNotOptimize(game.FindTower());
}
BENCHMARK(BM_FindTower)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
