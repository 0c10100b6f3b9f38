#include "pathfinding/PathFinder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pathfinding/GridFixture.h"

namespace qm {
namespace {

using test::At;
using test::CellsFromText;
using test::UnitGrid;

// Every leg of the path stays on walkable cells (the first leg may leave an obstacle).
void ExpectWalkable(const GridGraph& g, const PathResult& r, bool startInside = true) {
    ASSERT_FALSE(r.points.empty());
    for (size_t i = startInside ? 1 : 2; i < r.points.size(); ++i) {
        EXPECT_TRUE(g.LineOfSight(r.points[i - 1], r.points[i]))
            << "leg " << i << " (" << r.points[i - 1].x << "," << r.points[i - 1].y << ") -> (" << r.points[i].x
            << "," << r.points[i].y << ")";
    }
}

float Length(const PathResult& r) {
    float total = 0;
    for (size_t i = 1; i < r.points.size(); ++i) total += PathVec::Distance(r.points[i - 1], r.points[i]);
    return total;
}

TEST(PathFinder, GoesThroughTheGapInAWallAndStraightElsewhere) {
    GridGraph grid(UnitGrid(12, 9));
    grid.Scan(CellsFromText({
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
        "............",  // the gap, at y = 4
        "......#.....",
        "......#.....",
        "......#.....",
        "......#.....",
    }));
    PathFinder finder(grid);
    PathResult r;
    const PathVec start{1.2f, 1.3f}, goal{10.7f, 1.6f};
    ASSERT_TRUE(finder.FindPath(start, goal, r));
    EXPECT_TRUE(r.reachesDestination);
    EXPECT_EQ(r.points.front(), start);
    EXPECT_EQ(r.points.back(), goal);
    ExpectWalkable(grid, r);
    // Pulled tight: one corner on each side of the gap, nothing else.
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_EQ(grid.CellAt(r.points[1]).y, 4);
    EXPECT_EQ(grid.CellAt(r.points[2]).y, 4);
    const float direct = PathVec::Distance(start, {6.5f, 4.5f}) + PathVec::Distance({6.5f, 4.5f}, goal);
    EXPECT_LT(Length(r), direct + 1.5f);

    // In the open the path is one straight leg.
    ASSERT_TRUE(finder.FindPath({0.5f, 0.5f}, {5.5f, 8.5f}, r));
    EXPECT_EQ(r.points.size(), 2u);
}

TEST(PathFinder, DestinationInsideAnObstacleEndsAtTheNearestReachablePoint) {
    GridSettings s = UnitGrid(20, 20);
    s.cellSize = 0.5f;
    s.center = {5, 5};
    s.collisionRadius = 0.25f;
    GridGraph grid(s);
    ObstacleList list;
    list.AddBox({5, 5}, {2, 1}, 0.3f);
    grid.Scan(list);
    PathFinder finder(grid);
    PathResult r;
    const PathVec inside{5.2f, 5.1f};
    ASSERT_TRUE(finder.FindPath({0.4f, 0.6f}, inside, r));
    EXPECT_FALSE(r.reachesDestination);
    ExpectWalkable(grid, r);
    const PathVec end = r.points.back();
    EXPECT_TRUE(grid.IsWalkable(grid.CellAt(end)));
    // The box's near face is about 1 unit from that point; the end lies just outside it.
    EXPECT_LT(PathVec::Distance(end, inside), 1.0f + s.collisionRadius + s.cellSize * 1.5f);
    GridCell best;
    ASSERT_TRUE(grid.NearestWalkable(inside, grid.ComponentOf(grid.CellAt({0.4f, 0.6f})), best));
    EXPECT_EQ(grid.CellAt(end), best);
}

TEST(PathFinder, UnreachableRegionIsAnsweredAtOnceWithTheNearestReachablePoint) {
    // A closed pen in a field of pillars; the search must not flood the field to find out.
    GridGraph grid(UnitGrid(60, 40));
    ObstacleList list;
    for (int y = 2; y < 38; y += 3) {
        for (int x = 2; x < 40; x += 3) list.AddBox(At(x, y), {0.45f, 0.45f});
    }
    for (int i = 44; i <= 54; ++i) {
        for (const GridCell c : {GridCell{i, 14}, GridCell{i, 24}}) list.AddBox(At(c.x, c.y), {0.45f, 0.45f});
    }
    for (int i = 14; i <= 24; ++i) {
        for (const GridCell c : {GridCell{44, i}, GridCell{54, i}}) list.AddBox(At(c.x, c.y), {0.45f, 0.45f});
    }
    grid.Scan(list);
    PathFinder finder(grid);
    PathResult r;
    const PathVec start = At(1, 1), insidePen = At(47, 19);
    ASSERT_TRUE(finder.FindPath(start, insidePen, r));
    EXPECT_FALSE(r.reachesDestination);
    ExpectWalkable(grid, r);
    const PathVec end = r.points.back();
    EXPECT_EQ(grid.CellAt(end), (GridCell{43, 19})) << "just outside the pen's wall nearest the destination";
    // It costs what the query to that point costs: the pen was never searched.
    const size_t work = finder.lastWork();
    PathResult direct;
    ASSERT_TRUE(finder.FindPath(start, end, direct));
    EXPECT_EQ(work, finder.lastWork());
    EXPECT_EQ(r.points, direct.points);
}

TEST(PathFinder, StartInsideAnObstacleLeavesByTheNearestOpenCell) {
    GridGraph grid(UnitGrid(10, 5));
    grid.Scan(CellsFromText({
        "..........",
        "...###....",
        "...###....",
        "...###....",
        "..........",
    }));
    PathFinder finder(grid);
    PathResult r;
    const PathVec start{4.4f, 2.5f};  // in the block's middle cell, nearer its left face
    ASSERT_TRUE(finder.FindPath(start, At(9, 2), r));
    EXPECT_EQ(r.points.front(), start);
    ASSERT_GE(r.points.size(), 3u);
    EXPECT_TRUE(grid.IsWalkable(grid.CellAt(r.points[1])));
    ExpectWalkable(grid, r, false);
    EXPECT_TRUE(r.reachesDestination);
}

TEST(PathFinder, RejectsNonFiniteInputAndAnAllBlockedGrid) {
    GridGraph grid(UnitGrid(3, 3));
    PathFinder finder(grid);
    PathResult r;
    EXPECT_FALSE(finder.FindPath({NAN, 0}, At(1, 1), r));
    EXPECT_FALSE(finder.FindPath(At(1, 1), {0, INFINITY}, r));
    ObstacleList all;
    all.AddBox({1.5f, 1.5f}, {2, 2});
    grid.Scan(all);
    EXPECT_FALSE(finder.FindPath(At(0, 0), At(2, 2), r));
    EXPECT_TRUE(r.points.empty());
}

}  // namespace
}  // namespace qm
