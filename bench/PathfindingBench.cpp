// Path-finding costs on a grid shaped like the battle field: a walled base in the middle with doors,
// buildings inside, zombies coming from a ring 13 to 27 units out.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pathfinding/GridGraph.h"
#include "pathfinding/ObstacleList.h"
#include "pathfinding/PathFinder.h"

namespace qm {
namespace {

constexpr float kPi = 3.14159265f;

GridSettings FieldSettings() {
    GridSettings s;
    s.center = {0, 0};
    s.cellSize = 0.25f;
    s.width = 240;  // 60 x 60 units: the spawn ring reaches 27 units from the crafter
    s.height = 240;
    s.collisionRadius = 0.125f;
    return s;
}

struct Field {
    ObstacleList obstacles;
    std::vector<size_t> doors;  // closing segments that can be shown or hidden
};

// A 14 x 12 base of wall pieces (2 units long, 0.5 thick) with one door per side, towers and the
// crafter inside, and a few rotated barricades outside.
Field MakeField(bool doorsOpen) {
    Field f;
    const float halfW = 7, halfH = 6, thick = 0.25f;
    for (float x = -halfW + 1; x < halfW; x += 2) {
        for (const float y : {-halfH, halfH}) {
            const size_t id = f.obstacles.AddBox({x, y}, {1, thick});
            if (std::abs(x) < 1.5f) f.doors.push_back(id);
        }
    }
    for (float y = -halfH + 1; y < halfH; y += 2) {
        for (const float x : {-halfW, halfW}) {
            const size_t id = f.obstacles.AddBox({x, y}, {thick, 1});
            if (std::abs(y) < 1.5f) f.doors.push_back(id);
        }
    }
    for (const size_t door : f.doors) f.obstacles.SetActive(door, !doorsOpen);
    for (int i = 0; i < 8; ++i) {
        const float x = -4.5f + static_cast<float>(i % 4) * 3, y = i < 4 ? 3.0f : -3.0f;
        f.obstacles.AddBox({x, y}, {0.5f, 0.5f});
    }
    f.obstacles.AddCircle({0, 0}, 1.0f);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3 + 0.3f;
        f.obstacles.AddBox({std::sin(a) * 10, std::cos(a) * 10}, {1.2f, 0.3f}, a);
    }
    return f;
}

void BM_FullScan(benchmark::State& state) {
    Field field = MakeField(state.range(0) != 0);
    GridGraph grid(FieldSettings());
    for (auto _ : state) {
        grid.Scan(field.obstacles);
        benchmark::DoNotOptimize(grid.walkableCount());
    }
}
BENCHMARK(BM_FullScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// From the spawn ring on one side to the far side of the base: the path has to go around it.
void BM_QueryAcrossField(benchmark::State& state) {
    Field field = MakeField(state.range(0) != 0);
    GridGraph grid(FieldSettings());
    grid.Scan(field.obstacles);
    PathFinder finder(grid);
    PathResult result;
    size_t expanded = 0;
    for (auto _ : state) {
        finder.FindPath({-26, -3}, {26, 4}, result);
        expanded = finder.lastExpanded();
        benchmark::DoNotOptimize(result.points.data());
    }
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["corners"] = static_cast<double>(result.points.size());
}
BENCHMARK(BM_QueryAcrossField)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
