/*
 * Checks the grid search against an independent shortest-path calculation on the same grids. One
 * helper computes the best possible cost by brute force, the other replays the path that was
 * found, verifies its moves and adds up its cost, and the tests demand that both numbers agree.
 * Costs are compared rather than paths, because a grid often has several shortest paths. Both
 * helpers use the same move rule: a diagonal step needs both cells beside it open.
 */
#include "pathfinding/AStar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <queue>
#include <random>

#include "pathfinding/GridFixture.h"

namespace qm {
namespace {

using test::CellsFromText;
using test::UnitGrid;

constexpr float kDiagonal = 1.41421356f;

// Plain Dijkstra over the same move model, as the oracle for the optimal path cost.
float ReferenceCost(const GridGraph& g, GridCell s, GridCell t) {
    std::vector<float> dist(static_cast<size_t>(g.width() * g.height()), INFINITY);
    using Item = std::pair<float, int>;
    // The comparison turns the queue into a min-heap ordered by cost first, so cells are settled
    // from nearest to farthest.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const auto id = [&](GridCell c) { return c.y * g.width() + c.x; };
    // The start is taken as walkable without a check, so callers have to test both ends first, as
    // the random test does.
    dist[id(s)] = 0;
    open.push({0, id(s)});
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        // The queue cannot lower an entry's cost, so an improved cell is pushed again. The older,
        // dearer entry surfaces later and is dropped here.
        if (d > dist[i]) continue;
        const GridCell c{i % g.width(), i / g.width()};
        // Step costs are positive, so a cell's cost is final once it leaves the queue. Returning
        // when the goal is first pushed could give too high a cost.
        if (c == t) return d;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const GridCell n{c.x + dx, c.y + dy};
                // Neighbours are formed without a range check, so this call must also refuse cells
                // off the grid. The array index below depends on it.
                if (!g.IsWalkable(n)) continue;
                if (dx != 0 && dy != 0 && (!g.IsWalkable({c.x + dx, c.y}) || !g.IsWalkable({c.x, c.y + dy}))) continue;
                const float nd = d + (dx != 0 && dy != 0 ? kDiagonal : 1.0f);
                if (nd < dist[id(n)]) {
                    dist[id(n)] = nd;
                    open.push({nd, id(n)});
                }
            }
        }
    }
    return INFINITY;
}

// Walks the turning points cell by cell, checking that every step is a legal move, and returns the cost.
float WalkCost(const GridGraph& g, const std::vector<int>& points) {
    float cost = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        GridCell c = g.CellOf(points[i - 1]);
        const GridCell end = g.CellOf(points[i]);
        // Gives the direction of the run as -1, 0 or 1 on each axis. From (2, 3) to (5, 0) it is
        // (1, -1), walked in three diagonal steps costing about 4.24. A path of one point, where
        // start and goal coincide, costs 0.
        const int dx = (end.x > c.x) - (end.x < c.x), dy = (end.y > c.y) - (end.y < c.y);
        EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(end.x - c.x) == std::abs(end.y - c.y))
            << "turning points not joined by a straight or diagonal run";
        while (!(c == end)) {
            if (dx != 0 && dy != 0) {
                EXPECT_TRUE(g.IsWalkable({c.x + dx, c.y}) && g.IsWalkable({c.x, c.y + dy})) << "corner cut";
            }
            c = {c.x + dx, c.y + dy};
            EXPECT_TRUE(g.IsWalkable(c)) << "path through a blocked cell at " << c.x << "," << c.y;
            cost += dx != 0 && dy != 0 ? kDiagonal : 1.0f;
        }
    }
    return cost;
}

TEST(AStar, MatchesPlainDijkstraOnRandomGrids) {
    // The fixed seed makes each run build the same grids, so the round and query in a failure
    // message are enough to reproduce it.
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        const int w = 8 + static_cast<int>(rng() % 60), h = 8 + static_cast<int>(rng() % 60);
        const float density = 0.05f + 0.35f * static_cast<float>(rng() % 100) / 100.0f;
        ObstacleList list;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (static_cast<float>(rng() % 1000) < density * 1000) list.AddBox(test::At(x, y), {0.45f, 0.45f});
            }
        }
        GridGraph grid(UnitGrid(w, h));
        grid.Scan(list);
        // One search object and one result vector serve ten queries, so state left over from an
        // earlier query would show up as a wrong answer.
        AStar search(grid);
        std::vector<int> points;
        for (int q = 0; q < 10; ++q) {
            const GridCell s{static_cast<int>(rng() % w), static_cast<int>(rng() % h)};
            const GridCell t{static_cast<int>(rng() % w), static_cast<int>(rng() % h)};
            const float expected = grid.IsWalkable(s) && grid.IsWalkable(t) ? ReferenceCost(grid, s, t) : INFINITY;
            const bool found = search.FindCells(s, t, points);
            ASSERT_EQ(found, std::isfinite(expected)) << "round " << round << " query " << q;
            if (!found) continue;
            ASSERT_EQ(points.front(), grid.Index(s));
            ASSERT_EQ(points.back(), grid.Index(t));
            ASSERT_NEAR(WalkCost(grid, points), expected, 1e-3f) << "round " << round << " query " << q;
        }
    }
}

TEST(AStar, DoesNotSqueezeBetweenDiagonallyTouchingBlocks) {
    // The only way from left to right without cutting a corner is around the bottom.
    GridGraph grid(UnitGrid(5, 4));
    grid.Scan(CellsFromText({
        "..#..",
        "..#..",
        ".#...",
        ".....",
    }));
    AStar search(grid);
    std::vector<int> points;
    // The legal route goes down to (0, 0), right to (2, 0), diagonally up to (4, 2) and then one
    // step up: six straight steps and two diagonals, about 8.83.
    ASSERT_TRUE(search.FindCells({0, 3}, {4, 3}, points));
    EXPECT_NEAR(WalkCost(grid, points), ReferenceCost(grid, {0, 3}, {4, 3}), 1e-4f);
    // Through the pinch (1,1)-(2,2) would cost 4 + 2 diagonals; around the bottom is longer.
    EXPECT_GT(WalkCost(grid, points), 4.0f + 2 * kDiagonal - 1.0f);
}

// The goal (32, 32) is open but walled in, so start and goal lie in different components.
// Comparing the labels is enough to refuse, which the count of zero expanded cells proves. Without
// that shortcut the search would flood the whole outside before giving up.
TEST(AStar, OtherComponentFailsWithoutSearching) {
    GridGraph grid(UnitGrid(40, 40));
    ObstacleList ring;
    // A closed box of walls around (30..34, 30..34).
    for (int i = 29; i <= 35; ++i) {
        // The four corners are added twice, which is harmless because blocking a blocked cell
        // changes nothing.
        for (const GridCell c : {GridCell{i, 29}, GridCell{i, 35}, GridCell{29, i}, GridCell{35, i}}) {
            ring.AddBox(test::At(c.x, c.y), {0.45f, 0.45f});
        }
    }
    grid.Scan(ring);
    AStar search(grid);
    std::vector<int> points;
    EXPECT_FALSE(search.FindCells({1, 1}, {32, 32}, points));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(search.lastExpanded(), 0u);
    EXPECT_FALSE(search.FindCells({1, 1}, {29, 29}, points)) << "blocked goal";
}

}  // namespace
}  // namespace qm
