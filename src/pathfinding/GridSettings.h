#pragma once
// Placement and resolution of the path-finding grid, taken from the scene content.

#include "engine/FieldTable.h"
#include "pathfinding/PathVec.h"

namespace qm {

struct GridSettings {
    PathVec center{0, 0};  ///< world position of the grid's middle
    float cellSize = 0.25f;
    int width = 240;   ///< cells along x
    int height = 240;  ///< cells along y
    /// A cell is blocked when a circle of this radius around its centre touches an obstacle; it keeps
    /// walkers from brushing through the corners of what they walk around.
    float collisionRadius = 0.125f;

    template <typename V>
    static void Fields(V& v) {
        v.Value("center", &GridSettings::center);
        v.Value("cellSize", &GridSettings::cellSize);
        v.Value("width", &GridSettings::width);
        v.Value("height", &GridSettings::height);
        v.Value("collisionRadius", &GridSettings::collisionRadius);
    }
};

}  // namespace qm
