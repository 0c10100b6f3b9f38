// One simulation step of the engine at the load the battle reaches and beyond.

#include <benchmark/benchmark.h>

#include "engine/World.h"

namespace qm {
namespace {

class Drifter : public ComponentOf<Drifter> {
public:
    void Update() override { gameObject().localPosition.x += time().deltaTime; }
};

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
    world.Step(1.0f / 60, 1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepResuming10kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
