/*
 * Finds a cheapest path over a padded grid and returns its turning points. FindCells rejects
 * hopeless pairs by component label, has Prepare retire the previous search's state, then pops
 * cells in order of estimated total cost. The direction in which a cell was reached decides which
 * jump lookups are tried, and Relax records each better route and queues its end. The search
 * arrays use padded indices, while the jump lookups use grid coordinates, which are one lower on
 * both axes.
 */
#include "pathfinding/AStar.h"

#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

constexpr float kDiagonal = 1.41421356f;

// Pops the lowest f first; among equal f the deeper node, which keeps ties from flooding open ground.
bool Before(float fa, float ga, float fb, float gb) { return fa < fb || (fa == fb && ga > gb); }

// Cost of the cheapest open route over this offset: dx 5 and dy -2 give 3 straight and 2 diagonal
// steps, about 5.83. It serves both as the exact length of a run and as the estimate to the goal.
float Octile(int dx, int dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    const int lo = std::min(dx, dy), hi = std::max(dx, dy);
    return static_cast<float>(hi - lo) + kDiagonal * static_cast<float>(lo);
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

void AStar::Prepare() {
    const size_t size = static_cast<size_t>(graph_.paddedSize());
    // Raising search_ makes all older stamps read as unseen, so the arrays are refilled only when
    // the grid size changes or when 2 * search_ + 1 is about to outgrow 32 bits.
    if (state_.size() != size || search_ >= 0x7FFFFFF0u) {
        g_.assign(size, 0.0f);
        parent_.assign(size, -1);
        state_.assign(size, 0);
        search_ = 0;
    }
    ++search_;
    heap_.clear();
    // Configure may reallocate the grid's arrays, so these copies hold for one search only.
    walkable_ = graph_.walkableData();
    stride_ = graph_.stride();
}

void AStar::Push(OpenEntry e) {
    heap_.push_back(e);
    size_t i = heap_.size() - 1;
    // Parents slide down into the hole and the new entry is written once, at its final place.
    while (i > 0) {
        const size_t up = (i - 1) / 2;
        if (!Before(e.f, e.g, heap_[up].f, heap_[up].g)) break;
        heap_[i] = heap_[up];
        i = up;
    }
    heap_[i] = e;
}

AStar::OpenEntry AStar::Pop() {
    // The heap must not be empty here. The last entry refills the hole left at the root, sinking
    // below children that come before it.
    const OpenEntry top = heap_.front();
    const OpenEntry last = heap_.back();
    heap_.pop_back();
    const size_t n = heap_.size();
    if (n > 0) {
        size_t i = 0;
        for (;;) {
            size_t child = 2 * i + 1;
            if (child >= n) break;
            if (child + 1 < n && Before(heap_[child + 1].f, heap_[child + 1].g, heap_[child].f, heap_[child].g)) {
                ++child;
            }
            if (!Before(heap_[child].f, heap_[child].g, last.f, last.g)) break;
            heap_[i] = heap_[child];
            i = child;
        }
        heap_[i] = last;
    }
    return top;
}

int AStar::JumpAlongRow(int x, int y, int dx) const {
    const int stop = dx > 0 ? graph_.StopEast(x, y) : graph_.StopWest(x, y);
    // Cells strictly between x and the stop are open, so a goal there is reached; at the stop itself
    // it is open too (goals are walkable).
    if (y == goalY_ && (dx > 0 ? goalX_ > x && goalX_ <= stop : goalX_ < x && goalX_ >= stop)) return goalX_;
    // A stop can be a blocked cell or lie just off the grid (-1 or the width); neither is a place
    // to turn.
    if (stop < 0 || stop >= graph_.width() || !Walkable(stop, y)) return kNone;
    return stop;
}

int AStar::JumpAlongColumn(int x, int y, int dy) const {
    const int stop = dy > 0 ? graph_.StopNorth(x, y) : graph_.StopSouth(x, y);
    if (x == goalX_ && (dy > 0 ? goalY_ > y && goalY_ <= stop : goalY_ < y && goalY_ >= stop)) return goalY_;
    if (stop < 0 || stop >= graph_.height() || !Walkable(x, stop)) return kNone;
    return stop;
}

int AStar::JumpDiagonal(int x, int y, int dx, int dy) {
    for (;;) {
        const int nx = x + dx, ny = y + dy;
        // Both side cells must be open as well, which forbids cutting corners. The blocked border
        // around the grid also ends the loop here.
        if (!Walkable(nx, y) || !Walkable(x, ny) || !Walkable(nx, ny)) return kNone;
        x = nx;
        y = ny;
        ++lastWork_;
        // A diagonal run pauses where a row or column jump begins, since the path may turn there.
        if ((x == goalX_ && y == goalY_) || JumpAlongRow(x, y, dx) != kNone || JumpAlongColumn(x, y, dy) != kNone) {
            return (y + 1) * stride_ + x + 1;
        }
    }
}

void AStar::Relax(int from, float gFrom, int to) {
    const int fx = from % stride_, fy = from / stride_;
    const int tx = to % stride_, ty = to / stride_;
    // The padding offset cancels out between two padded cells, but has to be taken off before
    // comparing with the goal below.
    const float g = gFrom + Octile(tx - fx, ty - fy);
    const uint32_t openMark = 2 * search_, closedMark = 2 * search_ + 1;
    const uint32_t s = state_[to];
    if (s == closedMark || (s == openMark && g >= g_[to])) return;
    g_[to] = g;
    parent_[to] = from;
    state_[to] = openMark;
    // A cheaper route adds a second entry instead of moving the old one; FindCells drops the
    // outdated one when it surfaces.
    Push({g + Octile(tx - 1 - goalX_, ty - 1 - goalY_), g, to});
}

bool AStar::FindCells(GridCell start, GridCell goal, std::vector<int>& out) {
    out.clear();
    lastExpanded_ = 0;
    lastWork_ = 0;
    const int32_t component = graph_.ComponentOf(start);
    // Label 0 marks blocked cells, so a blocked start fails here, and a blocked goal fails by
    // having a different label.
    if (component == 0 || graph_.ComponentOf(goal) != component) return false;

    Prepare();
    goalX_ = goal.x;
    goalY_ = goal.y;
    const uint32_t closedMark = 2 * search_ + 1;
    const int startIndex = graph_.Index(start), goalIndex = graph_.Index(goal);
    g_[startIndex] = 0;
    parent_[startIndex] = -1;
    state_[startIndex] = 2 * search_;
    Push({Octile(start.x - goal.x, start.y - goal.y), 0, startIndex});

    while (!heap_.empty()) {
        const OpenEntry cur = Pop();
        const int node = cur.node;
        if (state_[node] == closedMark || cur.g > g_[node]) continue;  // stale duplicate
        state_[node] = closedMark;
        ++lastExpanded_;
        ++lastWork_;
        // The octile estimate never exceeds the true cost, so the goal's cost is final once it is
        // popped.
        if (node == goalIndex) break;

        const int x = node % stride_ - 1, y = node / stride_ - 1;
        const int parent = parent_[node];
        // The parent may be many cells away, so the offset is reduced to a unit step: from (2, 2)
        // to (5, 5) gives (1, 1).
        const int pdx = parent < 0 ? 0 : Sign(node % stride_ - parent % stride_);
        const int pdy = parent < 0 ? 0 : Sign(node / stride_ - parent / stride_);

        const auto straightX = [&](int dx) {
            const int jx = JumpAlongRow(x, y, dx);
            if (jx != kNone) Relax(node, cur.g, (y + 1) * stride_ + jx + 1);
        };
        const auto straightY = [&](int dy) {
            const int jy = JumpAlongColumn(x, y, dy);
            if (jy != kNone) Relax(node, cur.g, (jy + 1) * stride_ + x + 1);
        };
        const auto diagonal = [&](int dx, int dy) {
            const int j = JumpDiagonal(x, y, dx, dy);
            if (j != kNone) Relax(node, cur.g, j);
        };

        // Only the start has no parent, so it alone tries all eight directions.
        if (pdx == 0 && pdy == 0) {
            straightX(1);
            straightX(-1);
            straightY(1);
            straightY(-1);
            for (const int dx : {1, -1}) {
                for (const int dy : {1, -1}) diagonal(dx, dy);
            }
        } else if (pdx != 0 && pdy != 0) {
            straightX(pdx);
            straightY(pdy);
            diagonal(pdx, pdy);
        } else if (pdx != 0) {
            straightX(pdx);
            // A blocked cell behind on one side forces the turn towards that side.
            for (const int s : {1, -1}) {
                if (!Walkable(x - pdx, y + s) && Walkable(x, y + s)) {
                    straightY(s);
                    diagonal(pdx, s);
                }
            }
        } else {
            straightY(pdy);
            for (const int s : {1, -1}) {
                if (!Walkable(x + s, y - pdy) && Walkable(x + s, y)) {
                    straightX(s);
                    diagonal(s, pdy);
                }
            }
        }
    }
    if (state_[goalIndex] != closedMark) return false;
    for (int n = goalIndex; n != -1; n = parent_[n]) out.push_back(n);
    std::reverse(out.begin(), out.end());
    return true;
}

}  // namespace qm
