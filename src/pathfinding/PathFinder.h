#pragma once
// One path query in world space: picks the cells to search between, runs A*, and pulls the cell path
// tight by line of sight so that walkers go straight wherever they can.

#include <cstddef>
#include <vector>

#include "pathfinding/AStar.h"
#include "pathfinding/GridGraph.h"
#include "pathfinding/PathResult.h"

namespace qm {

class PathFinder {
public:
    explicit PathFinder(const GridGraph& graph) : graph_(graph), search_(graph) {}

    /// A start inside an obstacle or off the grid leaves from the nearest walkable cell. A destination
    /// that is blocked, or lies in a region the start cannot reach, is replaced by the nearest point
    /// of the start's region; the component labels tell that at once, without a search.
    /// Returns false (out.points empty) only when the grid has no walkable cell or an input is not finite.
    bool FindPath(PathVec start, PathVec destination, PathResult& out);

    /// Jump points expanded by the last query's search (0 when it needed none).
    size_t lastExpanded() const { return searched_ ? search_.lastExpanded() : 0; }
    /// Cost of the last query in search steps, at least 1.
    size_t lastWork() const { return searched_ ? search_.lastWork() + 1 : 1; }

private:
    void PullTight(std::vector<PathVec>& out) const;

    const GridGraph& graph_;
    AStar search_;
    std::vector<int> cells_;
    std::vector<PathVec> corners_;
    bool searched_ = false;
};

}  // namespace qm
