// Path-finding costs on a grid shaped like the battle field: a walled base in the middle with doors,
// buildings inside, zombies coming from a ring 13 to 27 units out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <vector>

#include "pathfinding/GridGraph.h"
#include "pathfinding/ObstacleList.h"
#include "pathfinding/PathAgentCore.h"
#include "pathfinding/PathFinder.h"
#include "pathfinding/PathService.h"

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
    state.counters["work"] = static_cast<double>(finder.lastWork());
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["corners"] = static_cast<double>(result.points.size());
}
BENCHMARK(BM_QueryAcrossField)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Many queries from the spawn ring to the far side of it, one per iteration; the counters give the
// median and the 95th percentile of single queries.
void BM_QueryRingToRing(benchmark::State& state) {
    Field field = MakeField(state.range(0) != 0);
    GridGraph grid(FieldSettings());
    grid.Scan(field.obstacles);
    PathFinder finder(grid);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> angle(0, 2 * kPi), spread(-0.5f, 0.5f), distance(13, 27);
    std::vector<std::pair<PathVec, PathVec>> queries;
    for (int i = 0; i < 512; ++i) {
        const float a = angle(rng), b = a + kPi + spread(rng);
        const float da = distance(rng), db = distance(rng);
        queries.push_back({{std::sin(a) * da, std::cos(a) * da}, {std::sin(b) * db, std::cos(b) * db}});
    }
    PathResult result;
    std::vector<double> times;
    std::vector<size_t> work;
    size_t next = 0;
    for (auto _ : state) {
        const auto& [from, to] = queries[next++ % queries.size()];
        const auto t0 = std::chrono::steady_clock::now();
        finder.FindPath(from, to, result);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result.points.data());
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        work.push_back(finder.lastWork());
    }
    std::sort(times.begin(), times.end());
    std::sort(work.begin(), work.end());
    state.counters["median_work"] = static_cast<double>(work[work.size() / 2]);
    state.counters["max_work"] = static_cast<double>(work.back());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p95_us"] = times[times.size() * 95 / 100];
}
BENCHMARK(BM_QueryRingToRing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Into the base through a door (open) or to the wall's nearest point outside (closed).
void BM_QueryIntoBase(benchmark::State& state) {
    Field field = MakeField(state.range(0) != 0);
    GridGraph grid(FieldSettings());
    grid.Scan(field.obstacles);
    PathFinder finder(grid);
    PathResult result;
    for (auto _ : state) {
        finder.FindPath({-20, 18}, {2, -1.5f}, result);
        benchmark::DoNotOptimize(result.points.data());
    }
    state.counters["reaches"] = result.reachesDestination ? 1 : 0;
}
BENCHMARK(BM_QueryIntoBase)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The battle: 150 zombies from the spawn ring. Four in five roam between six points in front of the
// base (with an offset of 0.5 to 1 around each), one in five walks to the nearest wall point and is
// placed back on the ring once there, so that all 150 keep moving and re-planning every 0.5 s.
class Battle {
public:
    explicit Battle(bool doorsOpen) : field_(MakeField(doorsOpen)), service_(FieldSettings()), rng_(7) {
        service_.Scan(field_.obstacles);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kPi / 3;
            roamPoints_.push_back({std::sin(a) * 8.5f, std::cos(a) * 8.5f});
        }
        for (int i = 0; i < 150; ++i) {
            zombies_.push_back(std::make_unique<Zombie>(&service_));
            Zombie& z = *zombies_.back();
            z.big = i % 5 == 0;
            z.agent.speed = Uniform(1.0f, 2.0f);
            z.agent.repathRate = 0.5f;
            Place(z);
        }
    }

    // One simulation step: the service answers, then each zombie walks and decides.
    void Step(float dt) {
        service_.Update();
        for (auto& zp : zombies_) {
            Zombie& z = *zp;
            z.position = z.agent.Advance(z.position, dt);
            if (z.big) {
                if (PathVec::Distance(z.position, z.target) < 0.3f) Place(z);
            } else if (!z.agent.pathPending() && z.agent.reachedEndOfPath()) {
                Roam(z);
            }
        }
    }

    PathService& service() { return service_; }

private:
    struct Zombie {
        explicit Zombie(PathService* s) : agent(s) {}
        PathAgentCore agent;
        PathVec position;
        PathVec target;
        int roamIndex = -1;
        bool big = false;
    };

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    void Place(Zombie& z) {
        const float a = Uniform(0, 2 * kPi), d = Uniform(13, 27);
        z.position = {std::sin(a) * d, std::cos(a) * d};
        z.agent.Advance(z.position, 0);
        if (z.big) {
            // Half a unit in front of the nearest point of the 14 x 12 wall outline.
            const PathVec p = z.position;
            PathVec onWall{std::clamp(p.x, -7.0f, 7.0f), std::clamp(p.y, -6.0f, 6.0f)};
            if (std::abs(p.x) / 7 > std::abs(p.y) / 6) {
                onWall.x = p.x < 0 ? -7.0f : 7.0f;
            } else {
                onWall.y = p.y < 0 ? -6.0f : 6.0f;
            }
            const PathVec away = p - onWall;
            z.target = onWall + away * ((0.25f + 0.5f) / away.Length());
            z.agent.SetDestination(z.target);
        } else {
            Roam(z);
        }
    }

    void Roam(Zombie& z) {
        int next = z.roamIndex;
        while (next == z.roamIndex) next = std::uniform_int_distribution<int>(0, 5)(rng_);
        z.roamIndex = next;
        const float a = Uniform(0, 2 * kPi), l = Uniform(0.5f, 1.0f);
        z.agent.SetDestination(roamPoints_[next] + PathVec{std::sin(a) * l, std::cos(a) * l});
    }

    Field field_;
    PathService service_;
    std::mt19937 rng_;
    std::vector<PathVec> roamPoints_;
    std::vector<std::unique_ptr<Zombie>> zombies_;
};

// Cost of one drawn frame: one step at 1x, sixteen steps of 2/60 s at the 32x game speed.
void BM_Battle150(benchmark::State& state) {
    Battle battle(state.range(0) != 0);
    const int steps = static_cast<int>(state.range(1));
    const float dt = steps == 1 ? 1.0f / 60 : 2.0f / 60;
    for (int i = 0; i < 600; ++i) battle.Step(1.0f / 60);  // ten seconds in: re-plans spread out
    size_t served = 0, frames = 0;
    for (auto _ : state) {
        for (int s = 0; s < steps; ++s) {
            battle.Step(dt);
            served += battle.service().lastUpdateServed();
        }
        ++frames;
    }
    state.counters["paths/frame"] = static_cast<double>(served) / static_cast<double>(frames);
}
BENCHMARK(BM_Battle150)
    ->ArgsProduct({{0, 1}, {1}})
    ->Args({0, 16})
    ->Unit(benchmark::kMicrosecond);

// The alternative to one search per zombie: a distance field from one destination over the whole
// grid (Dijkstra on the same move model), which every zombie going there could then descend.
void BM_SharedDistanceField(benchmark::State& state) {
    Field field = MakeField(false);
    GridGraph grid(FieldSettings());
    grid.Scan(field.obstacles);
    std::vector<float> dist(static_cast<size_t>(grid.paddedSize()));
    using Item = std::pair<float, int>;
    std::vector<Item> open;
    open.reserve(static_cast<size_t>(grid.paddedSize()) * 2);
    const auto later = std::greater<>{};
    const uint8_t* walkable = grid.walkableData();
    const int stride = grid.stride();
    const int goal = grid.Index(grid.CellAt({8.5f, 0}));
    const int straight[4] = {1, -1, stride, -stride};
    for (auto _ : state) {
        std::fill(dist.begin(), dist.end(), INFINITY);
        open.clear();
        const auto push = [&](float d, int n) {
            dist[static_cast<size_t>(n)] = d;
            open.push_back({d, n});
            std::push_heap(open.begin(), open.end(), later);
        };
        push(0, goal);
        while (!open.empty()) {
            std::pop_heap(open.begin(), open.end(), later);
            const auto [d, i] = open.back();
            open.pop_back();
            if (d > dist[static_cast<size_t>(i)]) continue;
            bool free[4];
            for (int k = 0; k < 4; ++k) {
                const int n = i + straight[k];
                free[k] = walkable[n] != 0;
                if (free[k] && d + 1 < dist[static_cast<size_t>(n)]) push(d + 1, n);
            }
            for (const auto& [a, b] : {std::pair{0, 2}, std::pair{0, 3}, std::pair{1, 2}, std::pair{1, 3}}) {
                const int n = i + straight[a] + straight[b];
                if (free[a] && free[b] && walkable[n] && d + 1.41421356f < dist[static_cast<size_t>(n)]) {
                    push(d + 1.41421356f, n);
                }
            }
        }
        benchmark::DoNotOptimize(dist.data());
    }
}
BENCHMARK(BM_SharedDistanceField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
