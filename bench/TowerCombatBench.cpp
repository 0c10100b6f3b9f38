// Targeting and shooting at the load of a full field: 9 towers of level 10 against 150 zombies that
// stand within their reach and never die.

#include "../tests/battle/FieldWorld.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace qm {
namespace {

using test::FieldWorld;

// A kill pays and saves, and a save syncs its file: the save file goes to a memory file system so
// that the disk's time stays out of the frames measured (the encoding stays in).
std::filesystem::path MemoryScratch() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

struct Battle {
    FieldWorld f{9, 200, MemoryScratch()};
    std::vector<Tower*> towers;

    Battle() {
        for (int slot = 0; slot < 9; ++slot)
            towers.push_back(f.Place(slot, 10)->gameObject().GetComponent<Tower>());
        // 150 zombies over the ground in front of the row: 15 columns, 10 rows.
        for (int i = 0; i < 150; ++i)
            f.AddZombie<EnemyNormal>(
                {-9.0f + 1.25f * static_cast<float>(i % 15), 2.5f + 0.25f * static_cast<float>(i / 15)},
                1e12f);
        f.Step();
    }
    void Refill() {
        for (Tower* t : towers) t->bullets = t->maxBullets;
    }
};

// A frame as the battle runs it: towers fire on their own cycles, bullets fly and hit.
void BM_FrameWithNineTowersFiring(benchmark::State& state) {
    Battle b;
    b.f.Step(120);  // every tower is in its firing cycle, bullets are in flight
    for (auto _ : state) {
        b.Refill();
        b.f.Step();
    }
}
BENCHMARK(BM_FrameWithNineTowersFiring)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The worst frame: all nine towers fire in the same frame, 90 bullets leave the pool.
void BM_AllNineTowersShootInOneFrame(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        state.PauseTiming();
        b.f.Recall();
        for (Tower* t : b.towers) t->targets.clear();
        b.Refill();
        state.ResumeTiming();
        for (Tower* t : b.towers) t->Shoot();
    }
}
BENCHMARK(BM_AllNineTowersShootInOneFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The target search alone: one nearest-zombie walk per tower.
void BM_NineTargetSearches(benchmark::State& state) {
    Battle b;
    for (auto _ : state)
        for (Tower* t : b.towers) benchmark::DoNotOptimize(t->FindTarget());
}
BENCHMARK(BM_NineTargetSearches)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
