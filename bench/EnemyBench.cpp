// One simulation step of the shipped game scene with 150 zombies on the field: path agents walking
// and re-planning, the zombies' per-frame choices and facing, their animators and poses. No towers,
// and the HUD is switched off so that only the field is measured.

#include "battle/Game.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WaveComposer.h"
#include "platform/headless/FileResources.h"
#include "scenes/GameScene.h"

#include "engine/Random.h"
#include "engine/StateDump.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace qm {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Field {
    World world;
    StateDump dump;
    FileResources resources{std::filesystem::path(QM_SOURCE_DIR) / "assets"};

    explicit Field(int zombies) {
        GlobalRandom().Seed(7);
        world.LoadScene(GameScene::kName, [this](World& w) { GameScene::Build(w, dump, resources); });
        if (SceneObject* canvas = world.FindByPath("Canvas")) canvas->SetActive(false);
        world.Step(kFrame, kFrame);  // the path grid scans on its first step
        world.Single<Game>()->FindActiveWallColliders();
        EnemySpawner& spawner = *world.Single<EnemySpawner>();
        spawner.Setup();
        spawner.crafterPosition = world.FindByName("Crafter")->Position();
        // The mix of a late wave, placed as the spawner places groups: a ring 14 to 16 units out.
        const char* kinds[] = {"ZombieWalker", "ZombieCrawler", "ZombieBig", "ZombieBoss"};
        Random& random = GlobalRandom();
        for (int i = 0; i < zombies; ++i) {
            const int kind = i % 10 < 7 ? 0 : i % 10 < 9 ? 1 : (i % 50 == 49 ? 3 : 2);
            SceneObject* z = spawner.GetPooledObject(kinds[kind]);
            const Vec3 centre = WaveComposer::GetDirectionPosition(
                spawner.crafterPosition, static_cast<float>(i * 37 % 360), 14, 16, random);
            z->SetPosition(WaveComposer::GetSpawnPosition(centre, 0, 2, random));
            z->GetComponent<Enemy>()->Setup(1e9f, random.Range(0.5f, 0.9f));
            z->SetActive(true);
        }
        // Let the first paths arrive and the field settle into walking.
        for (int i = 0; i < 120; ++i) world.Step(kFrame, kFrame);
    }
    ~Field() { world.Shutdown(); }
};

void BM_FieldStep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    std::vector<Vec2> before;
    const std::vector<ObjectRef>& pool = field.world.Single<EnemySpawner>()->pooledObjects;
    for (const ObjectRef& z : pool) before.push_back(z->Position2D());
    for (auto _ : state) field.world.Step(kFrame, kFrame);
    int active = 0, moved = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const Enemy* e = pool[i]->GetComponent<Enemy>();
        if (!e || !e->IsActive()) continue;
        ++active;
        moved += Vec2::Distance(before[i], pool[i]->Position2D()) > 0.1f;
    }
    state.counters["zombies"] = active;
    state.counters["moved"] = moved;
}
BENCHMARK(BM_FieldStep)->Arg(150)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
