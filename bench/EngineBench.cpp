// One simulation step of the engine at the load the battle reaches and beyond.

#include <benchmark/benchmark.h>

#include "engine/BoxCollider2D.h"
#include "engine/World.h"

namespace qm {
namespace {

// Measures engine costs separately: updating components, resuming routines, switching a large
// subtree on and off, and finding a world position deep in a hierarchy. Each benchmark builds its
// own World before the timed loop, so construction is not counted. The small components and scene
// structs here supply the load, and the loops then drive it through World::Step, SetActive or
// Position.
class Drifter : public ComponentOf<Drifter> {
public:
    void Update() override { gameObject().localPosition.x += time().deltaTime; }
};

// Suspends once per loop pass, so a resumption costs one increment and little else beside the
// engine's own work.
class Waiter : public ComponentOf<Waiter> {
public:
    int resumes = 0;
    Routine Run() {
        for (;;) {
            ++resumes;
            co_await NextFrame();
        }
    }
};

void BM_StepUpdating10kComponents(benchmark::State& state) {
    World world;
    SceneObject* container = world.CreateObject("Container");
    for (int i = 0; i < 10000; ++i) world.CreateObject("o", container)->AddComponent<Drifter>();
    world.Step(1.0f / 60, 1.0f / 60);  // runs the Starts
    for (auto _ : state) world.Step(1.0f / 60, 1.0f / 60);
    // Scales the count to components, so the reported rate is updates per second rather than steps
    // per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepUpdating10kComponents)->Unit(benchmark::kMicrosecond);

void BM_StepResuming10kRoutines(benchmark::State& state) {
    World world;
    SceneObject* container = world.CreateObject("Container");
    for (int i = 0; i < 10000; ++i) {
        auto* w = world.CreateObject("o", container)->AddComponent<Waiter>();
        w->StartRoutine(w->Run());
    }
    // Takes the first step outside the timing, leaving the loop with routines that are already
    // under way.
    world.Step(1.0f / 60, 1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepResuming10kRoutines)->Unit(benchmark::kMicrosecond);

// A routine from every enabling, as towers and zombies start theirs.
class Patroller : public ComponentOf<Patroller> {
public:
    void OnEnable() override { StartRoutine(Patrol()); }
    Routine Patrol() {
        for (;;) co_await WaitSeconds(1);
    }
};

// The world is declared before the container because members initialise in that order and the
// container is created from it.
struct SixteenThousand {
    World world;
    SceneObject* container = world.CreateObject("Container");
    SixteenThousand() {
        for (int i = 0; i < 16000; ++i) {
            SceneObject* o = world.CreateObject("o", container);
            o->AddComponent<BoxCollider2D>(Vec2{1, 1});
            o->AddComponent<Patroller>();
        }
    }
};

void BM_Deactivate16kObjects(benchmark::State& state) {
    SixteenThousand scene;
    for (auto _ : state) {
        scene.container->SetActive(false);
        // Switching back on is untimed, yet needed: without it every iteration after the first
        // would deactivate an inactive container.
        state.PauseTiming();
        scene.container->SetActive(true);
        state.ResumeTiming();
    }
    // Read after the loop, when the container is active again and OnEnable has started the
    // routines anew.
    state.counters["routines"] = static_cast<double>(scene.world.routines().Count());
}
BENCHMARK(BM_Deactivate16kObjects)->Unit(benchmark::kMillisecond);

void BM_Reactivate16kObjects(benchmark::State& state) {
    SixteenThousand scene;
    for (auto _ : state) {
        state.PauseTiming();
        // The mirror of the benchmark above: here the switching off is the untimed preparation.
        scene.container->SetActive(false);
        state.ResumeTiming();
        scene.container->SetActive(true);
    }
    state.counters["routines"] = static_cast<double>(scene.world.routines().Count());
}
BENCHMARK(BM_Reactivate16kObjects)->Unit(benchmark::kMillisecond);

// A single line of 20 nested objects, each with an offset, a rotation and an uneven scale, so no
// level is an identity transform. Rotations run from 7 to 140 degrees, and levels 0, 5, 10 and 15
// have a negative x scale.
struct Chain {
    World world;
    SceneObject* root = nullptr;
    SceneObject* leaf = nullptr;
    Chain() {
        SceneObject* parent = nullptr;
        for (int level = 0; level < 20; ++level) {
            leaf = world.CreateObject("L", parent);
            leaf->localPosition = {0.5f, 0.25f, 0.01f};
            leaf->localRotation = 7.0f * static_cast<float>(level + 1);
            leaf->localScale = {level % 5 == 0 ? -1.1f : 1.02f, 0.97f, 1};
            if (!parent) root = leaf;
            parent = leaf;
        }
    }
};

void BM_WorldPositionAtDepth20(benchmark::State& state) {
    Chain chain;
    // Nothing moves between iterations, which makes this the baseline for the moved-root case.
    for (auto _ : state) benchmark::DoNotOptimize(chain.leaf->Position());
}
BENCHMARK(BM_WorldPositionAtDepth20)->Unit(benchmark::kNanosecond);

void BM_WorldPositionAtDepth20AfterTheRootMoved(benchmark::State& state) {
    Chain chain;
    float x = 0;
    for (auto _ : state) {
        // x grows on every pass, so the root is given a new position before each read.
        chain.root->localPosition.x = (x += 0.001f);  // every level's placement is made again
        benchmark::DoNotOptimize(chain.leaf->Position());
    }
}
BENCHMARK(BM_WorldPositionAtDepth20AfterTheRootMoved)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace qm
