#include "pathfinding/PathFinder.h"

#include <algorithm>

namespace qm {

bool PathFinder::FindPath(PathVec start, PathVec destination, PathResult& out) {
    out.points.clear();
    out.reachesDestination = false;
    searched_ = false;
    if (!start.IsFinite() || !destination.IsFinite()) return false;

    GridCell startCell = graph_.CellAt(start);
    if (!graph_.IsWalkable(startCell) && !graph_.NearestWalkable(start, 0, startCell)) return false;
    const int32_t component = graph_.ComponentOf(startCell);

    GridCell goalCell = graph_.CellAt(destination);
    PathVec end = destination;
    if (graph_.ComponentOf(goalCell) == component) {
        out.reachesDestination = true;
    } else {
        graph_.NearestWalkable(destination, component, goalCell);  // startCell itself qualifies
        // The point of that cell nearest to the destination, kept a hair inside the cell.
        const float half = graph_.cellSize() * 0.4999f;
        const PathVec c = graph_.CellCenter(goalCell);
        end = {std::clamp(destination.x, c.x - half, c.x + half), std::clamp(destination.y, c.y - half, c.y + half)};
    }

    // In the open most answers are one straight leg; a look along it is far cheaper than a search.
    if (graph_.LineOfSight(start, end)) {
        out.points.push_back(start);
        if (!(end == start)) out.points.push_back(end);
        return true;
    }
    searched_ = true;
    if (!search_.FindCells(startCell, goalCell, cells_)) return false;  // same component: cannot fail

    // The turning points of the cell path, framed by the exact start and end.
    corners_.clear();
    corners_.push_back(start);
    for (const int cell : cells_) corners_.push_back(graph_.CellCenter(graph_.CellOf(cell)));
    corners_.push_back(end);
    PullTight(out.points);
    return true;
}

// Greedy string pulling: a corner is dropped while the last kept point still sees the one after it.
// Neighbouring corners always see each other (straight or diagonal runs of the cell path), so the
// result never leaves walkable cells.
void PathFinder::PullTight(std::vector<PathVec>& out) const {
    const auto keep = [&](PathVec p) {
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    };
    keep(corners_.front());
    PathVec anchor = corners_.front();
    for (size_t i = 1; i + 1 < corners_.size(); ++i) {
        if (corners_[i] == anchor) continue;
        if (!graph_.LineOfSight(anchor, corners_[i + 1])) {
            keep(corners_[i]);
            anchor = corners_[i];
        }
    }
    keep(corners_.back());
}

}  // namespace qm
