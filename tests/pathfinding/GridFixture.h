#pragma once
// Small grids drawn as text for the path-finding tests: '#' is a blocked cell, anything else open.
// Row 0 of the text is the top row (highest y). Cells are 1 unit wide with cell (0, 0)'s centre at
// (0.5, 0.5), so a cell (x, y) is reached at world (x + 0.5, y + 0.5).

#include <string>
#include <vector>

#include "pathfinding/GridGraph.h"
#include "pathfinding/ObstacleList.h"

namespace qm::test {

inline GridSettings UnitGrid(int width, int height) {
    GridSettings s;
    s.cellSize = 1;
    s.width = width;
    s.height = height;
    s.center = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    s.collisionRadius = 0;
    return s;
}

inline PathVec At(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }

/// One box per '#', blocking exactly that cell on a UnitGrid.
inline ObstacleList CellsFromText(const std::vector<std::string>& rows) {
    ObstacleList list;
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            if (rows[r][x] == '#') list.AddBox(At(x, height - 1 - r), {0.45f, 0.45f});
        }
    }
    return list;
}

}  // namespace qm::test
