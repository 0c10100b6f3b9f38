#pragma once
// A* over a GridGraph: eight neighbours, no cutting of blocked corners, octile heuristic.
// Successors are pruned by jump points (for this move model a straight step has forced neighbours
// only beside a blocked cell behind it, a diagonal step none), which keeps the paths optimal while
// expanding only the cells where a path may turn. Straight runs are looked up in the stop tables that
// the grid builds on every scan. The search state lives in buffers reused from query to query.

#include <cstdint>
#include <vector>

#include "pathfinding/GridGraph.h"

namespace qm {

class AStar {
public:
    explicit AStar(const GridGraph& graph) : graph_(graph) {}

    /// Padded cell indices of the turning points from start to goal, both included; consecutive ones are
    /// joined by a straight or diagonal run of walkable cells. Returns false (out empty) when either cell
    /// is blocked or the goal lies in another component; that answer costs no search.
    bool FindCells(GridCell start, GridCell goal, std::vector<int>& out);
    /// Nodes taken off the open list by the last search.
    size_t lastExpanded() const { return lastExpanded_; }
    /// A measure of the last search's cost (expansions plus diagonal steps), for budgets.
    size_t lastWork() const { return lastWork_; }

private:
    struct OpenEntry {
        float f;
        float g;
        int node;
    };
    static constexpr int kNone = -1;

    void Prepare();
    void Push(OpenEntry e);
    OpenEntry Pop();
    bool Walkable(int x, int y) const { return walkable_[(y + 1) * stride_ + x + 1] != 0; }
    /// Jump point along a row from (x, y) in direction dx: its x, or kNone.
    int JumpAlongRow(int x, int y, int dx) const;
    /// Jump point along a column: its y, or kNone.
    int JumpAlongColumn(int x, int y, int dy) const;
    /// Jump point of a diagonal run: its padded index, or kNone.
    int JumpDiagonal(int x, int y, int dx, int dy);
    void Relax(int from, float gFrom, int to);

    const GridGraph& graph_;
    std::vector<float> g_;
    std::vector<int32_t> parent_;
    /// 2 * search + 1 once a cell is closed, 2 * search while it is open; older values mean unseen.
    std::vector<uint32_t> state_;
    std::vector<OpenEntry> heap_;
    uint32_t search_ = 0;
    size_t lastExpanded_ = 0;
    size_t lastWork_ = 0;
    // Per-search copies of the graph's layout.
    const uint8_t* walkable_ = nullptr;
    int stride_ = 0;
    int goalX_ = 0, goalY_ = 0;
};

}  // namespace qm
