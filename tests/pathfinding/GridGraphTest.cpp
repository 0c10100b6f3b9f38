/*
 * Checks how obstacle shapes become blocked cells and what the grid then answers about them. A
 * scan turns the obstacle list into walkable flags and component labels, and the queries for sight
 * lines and nearest cells are tested on the result. The grids have cells of one unit, so the
 * expected outcome can be drawn as text and compared row by row. The same corner rule runs through
 * components and sight lines: passing diagonally needs both cells beside the corner open.
 */
#include "pathfinding/GridGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pathfinding/GridFixture.h"

namespace qm {
namespace {

using test::At;
using test::CellsFromText;
using test::UnitGrid;

// Renders the grid as text in the fixture's convention, top row first.
std::vector<std::string> Draw(const GridGraph& g) {
    std::vector<std::string> rows;
    // Counts down because y grows upwards while the text starts with the top row. The strings can
    // then be compared directly with the drawings in the tests.
    for (int y = g.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < g.width(); ++x) row += g.IsWalkable({x, y}) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

// A cell is blocked when its centre lies within the shape widened by the margin. The plain box
// spans x 2.3 to 4.7 and y 1.9 to 3.1, which takes in the centres 2.5, 3.5 and 4.5 of one row. The
// circle of radius 1.1 reaches centres at distance 1 but not the diagonal ones at 1.41, and a
// radius of 0.2 with a margin of 0.85 gives the same picture.
TEST(GridGraph, ScanRasterisesEachShapeKind) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing. One
        // that captures would not convert.
        void (*add)(ObstacleList&);
        float margin;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"box", [](ObstacleList& l) { l.AddBox({3.5f, 2.5f}, {1.2f, 0.6f}); }, 0,
         {".......", ".......", "..###..", ".......", "......."}},
        {"box turned a quarter", [](ObstacleList& l) { l.AddBox({3.5f, 2.5f}, {1.2f, 0.6f}, 1.5707964f); }, 0,
         {".......", "...#...", "...#...", "...#...", "......."}},
        {"box turned 45 degrees",
         [](ObstacleList& l) { l.AddBox({3.5f, 2.5f}, {2.2f, 0.3f}, 0.78539816f); }, 0,
         {".......", "....#..", "...#...", "..#....", "......."}},
        {"circle", [](ObstacleList& l) { l.AddCircle({3.5f, 2.5f}, 1.1f); }, 0,
         {".......", "...#...", "..###..", "...#...", "......."}},
        {"circle with collision margin", [](ObstacleList& l) { l.AddCircle({3.5f, 2.5f}, 0.2f); }, 0.85f,
         {".......", "...#...", "..###..", "...#...", "......."}},
        {"concave L keeps its notch open",
         [](ObstacleList& l) { l.AddPolygon({{1, 1}, {6, 1}, {6, 2}, {2, 2}, {2, 4}, {1, 4}}); }, 0,
         {".......", ".#.....", ".#.....", ".#####.", "......."}},
        {"segment blocks what the margin reaches", [](ObstacleList& l) { l.AddPolygon({{1, 2.5f}, {5.9f, 2.5f}}); },
         0.1f, {".......", ".......", ".#####.", ".......", "......."}},
        {"non-finite shapes are skipped",
         [](ObstacleList& l) {
             l.AddPolygon({{1, 1}, {NAN, 1}, {3, 3}});
             // Taken at face value, an infinite radius would block the whole grid.
             l.AddCircle({2, 2}, INFINITY);
         },
         0.5f, {".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        GridSettings s = UnitGrid(7, 5);
        s.collisionRadius = c.margin;
        GridGraph grid(s);
        ObstacleList list;
        c.add(list);
        grid.Scan(list);
        EXPECT_EQ(Draw(grid), c.expected) << c.name;
    }
}

// The box spans y 0.1 to 2.9 and so blocks all three cells of column 2. After it is switched off,
// a second scan must clear them again, bringing the count back to 5 * 3 = 15. The version has to
// grow as well, so that holders of older results can tell that the grid was rebuilt.
TEST(GridGraph, ScanRebuildsFromScratch) {
    GridGraph grid(UnitGrid(5, 3));
    ObstacleList list;
    const size_t piece = list.AddBox(At(2, 1), {0.4f, 1.4f});
    grid.Scan(list);
    EXPECT_FALSE(grid.IsWalkable({2, 1}));
    const uint32_t version = grid.version();

    list.SetActive(piece, false);
    grid.Scan(list);
    EXPECT_TRUE(grid.IsWalkable({2, 1}));
    EXPECT_EQ(grid.walkableCount(), 15);
    EXPECT_GT(grid.version(), version);
}

TEST(GridGraph, ComponentsFollowTheMoveRules) {
    GridGraph grid(UnitGrid(6, 4));
    grid.Scan(CellsFromText({
        "..#...",
        "..#...",
        "...#..",  // the two wall halves touch only at a corner: no diagonal squeeze, so still split
        "...#..",
    }));
    // Labels are compared just with each other and with 0, which stands for blocked or outside.
    // The numbering of the components is left open.
    const int32_t left = grid.ComponentOf({0, 0}), right = grid.ComponentOf({5, 3});
    EXPECT_NE(left, 0);
    EXPECT_NE(right, 0);
    EXPECT_NE(left, right);
    EXPECT_EQ(grid.ComponentOf({2, 0}), left);
    EXPECT_EQ(grid.ComponentOf({3, 3}), right);
    EXPECT_EQ(grid.ComponentOf({2, 3}), 0) << "blocked";
    EXPECT_EQ(grid.ComponentOf({-1, 0}), 0) << "outside";
}

// The block is cell (1, 1). The line from (1, 0) to (2, 1) crosses no blocked cell, but passes
// exactly through the block's corner and must fail. The same step one column to the right has both
// side cells open and succeeds.
TEST(GridGraph, LineOfSightNeedsBothCellsBesideACorner) {
    GridGraph grid(UnitGrid(4, 4));
    grid.Scan(CellsFromText({
        "....",
        "....",
        ".#..",
        "....",
    }));
    EXPECT_TRUE(grid.LineOfSight(At(0, 0), At(3, 0)));
    EXPECT_FALSE(grid.LineOfSight(At(0, 1), At(3, 1))) << "through the block";
    EXPECT_FALSE(grid.LineOfSight(At(0, 0), At(2, 2))) << "diagonal across the block";
    EXPECT_FALSE(grid.LineOfSight(At(1, 0), At(2, 1))) << "grazes the block's corner";
    EXPECT_TRUE(grid.LineOfSight(At(2, 0), At(3, 1)));
    EXPECT_FALSE(grid.LineOfSight(At(0, 3), At(3, 0))) << "long diagonal through the block's corner";
    EXPECT_FALSE(grid.LineOfSight(At(1, 1), At(3, 3))) << "from a blocked cell";
    EXPECT_FALSE(grid.LineOfSight(At(0, 0), {10.5f, 0.5f})) << "off the grid";
}

TEST(GridGraph, NearestWalkableStaysInTheAskedComponent) {
    GridGraph grid(UnitGrid(9, 5));
    grid.Scan(CellsFromText({
        ".....#...",
        ".###.#...",
        ".#.#.#...",
        ".###.#...",
        ".....#...",
    }));
    GridCell c;
    // Component 0 means that any walkable cell will do, so a point in an open cell gets that cell
    // back.
    ASSERT_TRUE(grid.NearestWalkable(At(2, 2), 0, c));
    EXPECT_EQ(c, (GridCell{2, 2})) << "open cell inside the ring";
    ASSERT_TRUE(grid.NearestWalkable(At(2, 2), grid.ComponentOf({0, 0}), c));
    EXPECT_EQ(grid.ComponentOf(c), grid.ComponentOf({0, 0}));
    // Four cells outside the ring lie at distance 2, such as (0, 2) and (2, 4), so the distance is
    // checked rather than one particular cell.
    EXPECT_NEAR(std::hypot(c.x - 2, c.y - 2), 2.0, 1e-6) << "a cell right outside the ring";
    // The point lies in the wall with (4, 2) and (6, 2) equally near. The component asked for
    // decides between them.
    ASSERT_TRUE(grid.NearestWalkable(At(5, 2), grid.ComponentOf({8, 0}), c));
    EXPECT_EQ(c, (GridCell{6, 2}));
    ASSERT_TRUE(grid.NearestWalkable({-40, 2.5f}, 0, c)) << "far off the grid";
    EXPECT_EQ(c, (GridCell{0, 2}));
}

// Settings out of range are replaced rather than refused, so the constructor yields a usable grid.
// Nothing has been scanned here, and the last check shows that a new grid starts with all its
// cells walkable.
TEST(GridGraph, BadSettingsAreMadeSafe) {
    GridSettings s;
    s.cellSize = -1;
    s.width = 0;
    s.height = 100000;
    GridGraph grid(s);
    EXPECT_GT(grid.cellSize(), 0);
    EXPECT_GE(grid.width(), 1);
    EXPECT_LE(grid.height(), 4096);
    EXPECT_EQ(grid.walkableCount(), grid.width() * grid.height());
}

}  // namespace
}  // namespace qm
