#pragma once
// The answer to one path query.

#include <vector>

#include "pathfinding/PathVec.h"

namespace qm {

struct PathResult {
    /// Corner points from the start position to the end, both included; empty when there is no
    /// walkable cell to go to at all.
    std::vector<PathVec> points;
    /// False when the destination is blocked or cut off, and the path ends at the nearest point
    /// the start can reach instead.
    bool reachesDestination = false;
};

}  // namespace qm
