// One simulation step of the engine at the load the battle reaches and beyond.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/World.h"

namespace qm {
namespace {

// Measures what a World step, a change of activity and a transform read cost with thousands of
// objects. Small components supply the load: one moves its object every update, others hold
// waiting routines or delayed calls. Each benchmark builds its scene outside the timed part. Those
// that use up their scene make a new world for every iteration, and pause the clock while building
// and destroying it. Counters and checks after the timed work show whether the engine did what was
// measured.
class Drifter : public ComponentOf<Drifter> {
public:
    void Update() override {
        Vec3 p = gameObject().localPosition();
        p.x += time().deltaTime;
        gameObject().SetLocalPosition(p);
    }
};

// Run never finishes: it suspends until the next frame each time round, so one started routine
// gives the scheduler one resumption per step for as long as the world is stepped.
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
    // Counts one item per component and step, so the report gives a rate that does not depend on
    // the number of iterations.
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
    // An untimed step first, so that the work of the first step after creation stays out of the
    // figures.
    world.Step(1.0f / 60, 1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepResuming10kRoutines)->Unit(benchmark::kMicrosecond);

// A routine from every enabling, as towers and zombies start theirs.
class Patroller : public ComponentOf<Patroller> {
public:
    // Because the routine starts here and not once at creation, every reactivation of the
    // container has 16,000 routines to start again, which the two activity benchmarks rely on.
    void OnEnable() override { StartRoutine(Patrol()); }
    Routine Patrol() {
        for (;;) co_await WaitSeconds(1);
    }
};

// The world must be declared before container: members are initialised in that order, and
// container's initialiser already uses the world.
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

// Only switching off is timed. The container is switched on again with the clock paused, so each
// iteration starts from a fully active scene.
void BM_Deactivate16kObjects(benchmark::State& state) {
    SixteenThousand scene;
    for (auto _ : state) {
        scene.container->SetActive(false);
        state.PauseTiming();
        scene.container->SetActive(true);
        state.ResumeTiming();
    }
    // Read while the container is active again, so it reports the routines of a running scene.
    state.counters["routines"] = static_cast<double>(scene.world.routines().Count());
}
BENCHMARK(BM_Deactivate16kObjects)->Unit(benchmark::kMillisecond);

// The mirror of the deactivation benchmark: switching off is the untimed preparation, and only
// switching on is measured.
void BM_Reactivate16kObjects(benchmark::State& state) {
    SixteenThousand scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.container->SetActive(false);
        state.ResumeTiming();
        scene.container->SetActive(true);
    }
    state.counters["routines"] = static_cast<double>(scene.world.routines().Count());
}
BENCHMARK(BM_Reactivate16kObjects)->Unit(benchmark::kMillisecond);

// Scaling: 16,000 of each, stopped, cancelled by destruction or coming due together. Each world is
// made outside the timing.
constexpr int kMany = 16000;

class Idler : public ComponentOf<Idler> {
public:
    Routine Idle() {
        // The wait of 100 seconds is far longer than the single 1/60 s step taken, so no routine
        // comes due by itself before it is stopped.
        for (;;) co_await WaitSeconds(100);
    }
};

// range(0): how many components share the routines (1: one owner holds them all).
void BM_StopRoutinesOneByOne16k(benchmark::State& state) {
    // With 1 owner all 16,000 routines belong to one component; with 16,000 owners each has
    // exactly one. Comparing the two shows whether the cost of a stop depends on how many routines
    // its owner holds.
    const int owners = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        std::vector<Idler*> idlers;
        for (int i = 0; i < owners; ++i) idlers.push_back(world->CreateObject("o")->AddComponent<Idler>());
        std::vector<std::pair<Idler*, RoutineId>> ids;
        for (int i = 0; i < kMany; ++i) {
            Idler* idler = idlers[static_cast<size_t>(i % owners)];
            // The id is kept with its component, because the stop is requested from the component
            // that started the routine.
            ids.emplace_back(idler, idler->StartRoutine(idler->Idle()));
        }
        state.ResumeTiming();
        for (auto [idler, id] : ids) idler->StopRoutine(id);
        // The step is timed with the stops, so any clearing up left to it is part of the result.
        world->Step(1.0f / 60, 1.0f / 60);
        state.PauseTiming();
        if (world->routines().Count() != 0) state.SkipWithError("routines left");
        // The world is destroyed while the clock is paused, so its teardown is not counted.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StopRoutinesOneByOne16k)->Arg(1)->Arg(kMany)->Unit(benchmark::kMillisecond);

class Scheduler : public ComponentOf<Scheduler> {};

void BM_Destroy16kObjectsWithAPendingInvoke(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        std::vector<SceneObject*> objects;
        for (int i = 0; i < kMany; ++i) {
            SceneObject* o = world->CreateObject("o");
            // The delays are spread from 10 s to about 26 s, all well past the one 1/60 s step
            // below, so the calls are still pending when their objects are destroyed.
            o->AddComponent<Scheduler>()->Invoke("Later", 10.0f + 0.001f * static_cast<float>(i), [] {});
            objects.push_back(o);
        }
        state.ResumeTiming();
        for (SceneObject* o : objects) world->Destroy(o);
        world->Step(1.0f / 60, 1.0f / 60);
        state.PauseTiming();
        if (world->invokes().Count() != 0) state.SkipWithError("calls left");
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Destroy16kObjectsWithAPendingInvoke)->Unit(benchmark::kMillisecond);

// range(0): how many components scheduled them.
void BM_16kInvokesComingDueInOneStep(benchmark::State& state) {
    const int owners = static_cast<int>(state.range(0));
    // Declared outside the loop, since it adds up the calls of all iterations and must outlive
    // every world whose callbacks refer to it.
    int calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        std::vector<Scheduler*> schedulers;
        for (int i = 0; i < owners; ++i) schedulers.push_back(world->CreateObject("o")->AddComponent<Scheduler>());
        // Delays cycle through 0, 0.01 and so on up to 0.06 s, dealt to the owners in turn. All
        // lie within the 0.1 s step below, so that one step has to run every call.
        for (int i = 0; i < kMany; ++i)
            schedulers[static_cast<size_t>(i % owners)]->Invoke("Hit", 0.01f * static_cast<float>(i % 7), [&calls] { ++calls; });
        state.ResumeTiming();
        world->Step(0.1f, 0.1f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Each iteration owes 16,000 calls, so 3 iterations must have made 48,000; any other total
    // marks the run as failed.
    if (calls != kMany * static_cast<int>(state.iterations())) state.SkipWithError("calls missed");
}
BENCHMARK(BM_16kInvokesComingDueInOneStep)->Arg(1)->Arg(kMany)->Unit(benchmark::kMillisecond);

// A single line of nested objects, each the parent of the next. The depth must be at least 1,
// since with 0 both root and leaf stay null.
struct Chain {
    World world;
    SceneObject* root = nullptr;
    SceneObject* leaf = nullptr;
    explicit Chain(int depth) {
        SceneObject* parent = nullptr;
        for (int level = 0; level < depth; ++level) {
            leaf = world.CreateObject("L", parent);
            leaf->SetLocalPosition({0.5f, 0.25f, 0.01f});
            leaf->SetLocalRotation(7.0f * static_cast<float>(level + 1));
            // Levels 0, 5, 10 and so on are mirrored in x, and the scales are uneven. Together
            // with a different rotation at each level, this keeps the placements from being
            // trivial to combine.
            leaf->SetLocalScale({level % 5 == 0 ? -1.1f : 1.02f, 0.97f, 1});
            if (!parent) root = leaf;
            parent = leaf;
        }
    }
};

// range(0): the depth of the chain. Nothing above the leaf changed since the last read.
void BM_PlacementAtDepth(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    // DoNotOptimize keeps the compiler from dropping a read whose result is not used.
    for (auto _ : state) benchmark::DoNotOptimize(chain.leaf->Placement());
}
BENCHMARK(BM_PlacementAtDepth)->Arg(20)->Arg(2000)->Unit(benchmark::kNanosecond);

void BM_WorldPositionAtDepth20AfterTheRootMoved(benchmark::State& state) {
    // The same depth as the smaller case above, so a read after a change at the root can be
    // compared with a read when nothing changed.
    Chain chain(20);
    float x = 0;
    for (auto _ : state) {
        chain.root->SetLocalPosition({x += 0.001f, 0.25f, 0.01f});  // every level's placement is made again
        benchmark::DoNotOptimize(chain.leaf->Position());
    }
}
BENCHMARK(BM_WorldPositionAtDepth20AfterTheRootMoved)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace qm
