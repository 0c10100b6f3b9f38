/*
 * Turns world-space obstacles into a grid of walkable flags and derives from it the tables that a
 * path search reads. Configure and Scan both start from open cells and compute component labels
 * and stop tables last, because these are valid only for the flags they were built from. During a
 * scan the source pushes shapes into the Rasterizer, which clears the flags of cells too close to
 * them. Flags and labels carry a border one cell wide whose flags stay blocked, so the stop pass
 * can read neighbours without bounds checks. The position queries read these results and change
 * nothing.
 */
#include "pathfinding/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qm {

namespace {

// The cap also keeps every coordinate and side length within the int16_t entries of the stop
// tables.
constexpr int kMaxCellsPerSide = 4096;

// Replaces unusable settings instead of failing: a grid of 0 x 5000 cells becomes 1 x 4096. The
// tests are written as negations of the valid case, or through isfinite, so that NaN is caught
// too.
GridSettings Sanitised(GridSettings s) {
    const GridSettings defaults;
    if (!(std::isfinite(s.cellSize) && s.cellSize > 0)) {
        std::fprintf(stderr, "pathfinding: cell size %g is not positive; using %g\n", s.cellSize,
                     defaults.cellSize);
        s.cellSize = defaults.cellSize;
    }
    if (s.width < 1 || s.height < 1 || s.width > kMaxCellsPerSide || s.height > kMaxCellsPerSide) {
        std::fprintf(stderr, "pathfinding: grid of %d x %d cells is out of range 1..%d; clamped\n", s.width,
                     s.height, kMaxCellsPerSide);
        s.width = std::clamp(s.width, 1, kMaxCellsPerSide);
        s.height = std::clamp(s.height, 1, kMaxCellsPerSide);
    }
    if (!s.center.IsFinite()) {
        std::fprintf(stderr, "pathfinding: grid centre is not finite; using the origin\n");
        s.center = {};
    }
    // Unlike the other settings, a bad radius is replaced without a message, and obstacles then
    // get no margin.
    if (!(std::isfinite(s.collisionRadius) && s.collisionRadius >= 0)) s.collisionRadius = 0;
    return s;
}

// Even-odd rule, so concave outlines work as drawn.
bool PointInPolygon(std::span<const PathVec> poly, PathVec p) {
    bool inside = false;
    // Starting j at the last point includes the closing edge. The outline must not be empty, or
    // size() - 1 would wrap around.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PathVec a = poly[i], b = poly[j];
        // Counting an end point on one side only means a vertex shared by two edges is not crossed
        // twice. Horizontal edges fail the test, so the division below never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float xCross = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < xCross) inside = !inside;
        }
    }
    return inside;
}

float SqrDistanceToSegment(PathVec p, PathVec a, PathVec b) {
    const PathVec ab = b - a;
    const float len2 = ab.SqrLength();
    // An edge of zero length falls back to its first point. Otherwise t is clamped to the ends:
    // for p (3, 4) and the edge (0, 0) to (2, 0), t is 1.5 and becomes 1, giving a squared
    // distance of 17.
    float t = len2 > 0 ? PathVec::Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return (a + ab * t - p).SqrLength();
}

}  // namespace

// Marks the cells whose collision circle touches a shape.
class GridGraph::Rasterizer final : public ObstacleSink {
public:
    explicit Rasterizer(GridGraph& grid) : grid_(grid), margin_(grid.settings_.collisionRadius) {}

    // Points are checked before any cell is touched, so a rejected outline leaves the grid as it
    // was. One or two points are accepted and block the cells within the margin of that point or
    // segment.
    void AddPolygon(std::span<const PathVec> points) override {
        if (points.empty()) return;
        PathVec lo = points[0], hi = points[0];
        for (const PathVec& p : points) {
            if (!p.IsFinite()) {
                std::fprintf(stderr, "pathfinding: obstacle polygon with a non-finite point skipped\n");
                return;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const float margin2 = margin_ * margin_;
        const bool closed = points.size() >= 3;
        Visit(lo, hi, [&](PathVec c) {
            // The inside test catches cells deep within a large shape, which are farther than the
            // margin from all its edges.
            if (closed && PointInPolygon(points, c)) return true;
            if (points.size() == 1) return (points[0] - c).SqrLength() <= margin2;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                if (SqrDistanceToSegment(c, points[j], points[i]) <= margin2) return true;
            }
            return false;
        });
    }

    void AddCircle(PathVec center, float radius) override {
        if (!center.IsFinite() || !std::isfinite(radius)) {
            std::fprintf(stderr, "pathfinding: obstacle circle with a non-finite value skipped\n");
            return;
        }
        // A negative radius counts as zero, so the circle still blocks cells whose centres lie
        // within the margin of its own.
        const float reach = std::max(radius, 0.0f) + margin_;
        const float reach2 = reach * reach;
        // The margin is left out of the extent because Visit adds it to the bounds itself.
        const PathVec extent{std::max(radius, 0.0f), std::max(radius, 0.0f)};
        Visit(center - extent, center + extent, [&](PathVec c) { return (c - center).SqrLength() <= reach2; });
    }

private:
    // Calls blocks(centre) for every still walkable cell whose centre lies within [lo, hi] grown by
    // the margin, and clears the ones it reports.
    template <class Blocks>
    void Visit(PathVec lo, PathVec hi, Blocks&& blocks) {
        const float cs = grid_.settings_.cellSize;
        const PathVec o = grid_.origin_;
        const auto firstCell = [&](float v, float origin, int count) {
            // Compares cell centres, not cell edges: with cell size 1, origin 0, margin 0.25 and v
            // = 2 this is ceil(1.25) = 2, since centre 1.5 lies below 1.75 and centre 2.5 does
            // not.
            const float f = std::ceil((v - margin_ - origin) / cs - 0.5f);
            // Clamping happens while the value is still a float, because converting one outside
            // int's range is undefined. The limits here and in lastCell leave an empty loop for a
            // shape wholly off the grid.
            return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(count)));
        };
        const auto lastCell = [&](float v, float origin, int count) {
            const float f = std::floor((v + margin_ - origin) / cs - 0.5f);
            return static_cast<int>(std::clamp(f, -1.0f, static_cast<float>(count - 1)));
        };
        const int x0 = firstCell(lo.x, o.x, grid_.width()), x1 = lastCell(hi.x, o.x, grid_.width());
        const int y0 = firstCell(lo.y, o.y, grid_.height()), y1 = lastCell(hi.y, o.y, grid_.height());
        uint8_t* walkable = grid_.walkable_.data();
        for (int y = y0; y <= y1; ++y) {
            const float cy = o.y + (static_cast<float>(y) + 0.5f) * cs;
            int index = grid_.Index({x0, y});
            for (int x = x0; x <= x1; ++x, ++index) {
                // Shapes can only clear flags, so the order of submission does not matter and a
                // blocked cell needs no second test.
                if (walkable[index] == 0) continue;
                if (blocks(PathVec{o.x + (static_cast<float>(x) + 0.5f) * cs, cy})) walkable[index] = 0;
            }
        }
    }

    GridGraph& grid_;
    float margin_;
};

GridGraph::GridGraph(const GridSettings& settings) { Configure(settings); }

void GridGraph::Configure(const GridSettings& settings) {
    // Everything below uses the corrected settings, not the caller's. Obstacles from an earlier
    // scan are lost, and the grid is fully open until the next one.
    settings_ = Sanitised(settings);
    // The origin is the corner with the lowest coordinates: 10 x 6 cells of size 0.5 around (0, 0)
    // start at (-2.5, -1.5).
    origin_ = settings_.center - PathVec{static_cast<float>(settings_.width) * settings_.cellSize * 0.5f,
                                         static_cast<float>(settings_.height) * settings_.cellSize * 0.5f};
    stride_ = settings_.width + 2;
    const size_t padded = static_cast<size_t>(stride_) * static_cast<size_t>(settings_.height + 2);
    walkable_.assign(padded, 0);
    component_.assign(padded, 0);
    for (auto& table : stops_) table.assign(static_cast<size_t>(settings_.width) * static_cast<size_t>(settings_.height), 0);
    ClearCells();
    LabelComponents();
    BuildStops();
    ++version_;
}

void GridGraph::Scan(const ObstacleSource& source) {
    // The flags must be reset first because rasterizing never reopens a cell; without this,
    // obstacles that have moved away would stay. Labels and stops have to follow the rasterizing,
    // as they are computed from its result.
    ClearCells();
    Rasterizer rasterizer(*this);
    source.SubmitObstacles(rasterizer);
    LabelComponents();
    BuildStops();
    ++version_;
}

// One pass per direction, from the far end back, so that each cell takes its neighbour's answer
// unless the neighbour itself is a stop. Walkable flags are 0 or 1, so the tests are plain bit
// arithmetic without branches.
void GridGraph::BuildStops() {
    const uint8_t* w = walkable_.data();
    const int s = stride_;
    const int wd = width(), ht = height();
    // A cell stops travel when blocked, or when a side cell is open there but blocked one step back.
    const auto stops = [w](int i, int back, int side) {
        // For eastward travel back is 1 and side is one row, so an open cell i is a stop if the
        // cell above it is open and the one above and to the left is blocked, or likewise below.
        return ((w[i] ^ 1) | (w[i + side] & (w[i + side - back] ^ 1)) | (w[i - side] & (w[i - side - back] ^ 1))) != 0;
    };
    for (int y = 0; y < ht; ++y) {
        int16_t* east = stops_[0].data() + Flat(0, y);
        int16_t* west = stops_[1].data() + Flat(0, y);
        const int row = Index({0, y});
        // The width stands for no stop before the edge, as -1 does westward; the search rejects
        // both as off the grid.
        int16_t next = static_cast<int16_t>(wd);
        for (int x = wd - 1; x >= 0; --x) {
            // The entry is written before the cell itself is tested, so it names a stop strictly
            // beyond the cell. In a row of 6 whose only stop is x = 4, cells 0 to 3 store 4, while
            // 4 and 5 store 6.
            east[x] = next;
            next = stops(row + x, 1, s) ? static_cast<int16_t>(x) : next;
        }
        next = -1;
        for (int x = 0; x < wd; ++x) {
            west[x] = next;
            next = stops(row + x, -1, s) ? static_cast<int16_t>(x) : next;
        }
    }
    // Columns row by row, keeping each column's running answer in a row-sized buffer.
    int16_t* next = nullptr;
    columnNext_.assign(static_cast<size_t>(wd), static_cast<int16_t>(ht));
    next = columnNext_.data();
    for (int y = ht - 1; y >= 0; --y) {
        int16_t* north = stops_[2].data() + Flat(0, y);
        const int row = Index({0, y});
        const int16_t here = static_cast<int16_t>(y);
        for (int x = 0; x < wd; ++x) {
            north[x] = next[x];
            next[x] = stops(row + x, s, 1) ? here : next[x];
        }
    }
    // The southward pass reuses the buffer, so each column must be reset to its own no-stop value.
    std::fill(columnNext_.begin(), columnNext_.end(), int16_t{-1});
    for (int y = 0; y < ht; ++y) {
        int16_t* south = stops_[3].data() + Flat(0, y);
        const int row = Index({0, y});
        const int16_t here = static_cast<int16_t>(y);
        for (int x = 0; x < wd; ++x) {
            south[x] = next[x];
            next[x] = stops(row + x, -s, 1) ? here : next[x];
        }
    }
}

void GridGraph::ClearCells() {
    // The whole array is blocked first and then only the inner cells are opened, which keeps the
    // border at 0.
    std::fill(walkable_.begin(), walkable_.end(), uint8_t{0});
    for (int y = 0; y < height(); ++y) {
        std::fill_n(walkable_.begin() + Index({0, y}), width(), uint8_t{1});
    }
}

// Components over runs of walkable cells in each row, joined by union-find where runs of neighbouring
// rows overlap. Four-way joins are enough: a diagonal step needs both side cells free, so it never
// links regions that the straight steps do not. Labels follow the row-major order of first cells.
void GridGraph::LabelComponents() {
    runs_.clear();
    const uint8_t* walkable = walkable_.data();
    const auto find = [&](int r) {
        while (runs_[r].parent != r) {
            // Pointing each visited run at its grandparent shortens the chain for later lookups.
            runs_[r].parent = runs_[runs_[r].parent].parent;
            r = runs_[r].parent;
        }
        return r;
    };
    size_t previousBegin = 0, previousEnd = 0;
    for (int y = 0; y < height(); ++y) {
        const size_t begin = runs_.size();
        const uint8_t* row = walkable + Index({0, y});
        for (int x = 0; x < width();) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < width() && row[x] != 0) ++x;
            // A run covers x0 up to but not including x1, and starts as the root of a set of its
            // own.
            runs_.push_back({y, x0, x, static_cast<int>(runs_.size()), 0});
        }
        // Join with the overlapping runs of the row below.
        size_t p = previousBegin;
        for (size_t r = begin; r < runs_.size(); ++r) {
            while (p < previousEnd && runs_[p].x1 <= runs_[r].x0) ++p;
            // Runs need a shared column to be joined: [0, 3) and [3, 5) touch only at a corner and
            // stay apart. Because both rows are sorted by x, p moves forward only, while q rescans
            // runs that may also overlap the next one.
            for (size_t q = p; q < previousEnd && runs_[q].x0 < runs_[r].x1; ++q) {
                const int a = find(static_cast<int>(r)), b = find(static_cast<int>(q));
                // The lower index becomes the parent, so a set's root is its earliest run; the
                // labelling below relies on this.
                if (a != b) runs_[std::max(a, b)].parent = std::min(a, b);
            }
        }
        previousBegin = begin;
        previousEnd = runs_.size();
    }
    // Cells outside every run keep label 0, which therefore means blocked, and real labels start
    // at 1.
    std::fill(component_.begin(), component_.end(), 0);
    walkableCount_ = 0;
    int32_t labels = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
        Run& run = runs_[r];
        const int root = find(static_cast<int>(r));
        // A root is the first run of its set, so it is labelled before any run that joins it.
        run.label = root == static_cast<int>(r) ? ++labels : runs_[root].label;
        std::fill_n(component_.begin() + Index({run.x0, run.y}), run.x1 - run.x0, run.label);
        walkableCount_ += run.x1 - run.x0;
    }
}

// Positions off the grid give -1 or the cell count on that axis, so callers must check before
// using the cell. With origin 0 and cell size 0.5, 1.3 falls in cell 2. Large values are cut to
// the count before the conversion to int, which they could overflow.
GridCell GridGraph::CellAt(PathVec world) const {
    const auto axis = [](float v, float origin, float cs, int count) {
        const float f = std::floor((v - origin) / cs);
        if (!(f >= -1.0f)) return -1;  // also catches NaN
        return f > static_cast<float>(count) ? count : static_cast<int>(f);
    };
    return {axis(world.x, origin_.x, settings_.cellSize, width()),
            axis(world.y, origin_.y, settings_.cellSize, height())};
}

PathVec GridGraph::CellCenter(GridCell c) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * settings_.cellSize,
            origin_.y + (static_cast<float>(c.y) + 0.5f) * settings_.cellSize};
}

PathVec GridGraph::ClampToGrid(PathVec world) const {
    const float cs = settings_.cellSize;
    // A point exactly on the upper edge would fall into the cell past the last one, so the limits
    // are drawn in by a thousandth of a cell.
    const float inset = cs * 1e-3f;
    const float maxX = origin_.x + static_cast<float>(width()) * cs - inset;
    const float maxY = origin_.y + static_cast<float>(height()) * cs - inset;
    // A coordinate that is not finite goes to the lower limit.
    const auto clampAxis = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; };
    return {clampAxis(world.x, origin_.x + inset, maxX), clampAxis(world.y, origin_.y + inset, maxY)};
}

bool GridGraph::LineOfSight(PathVec from, PathVec to) const {
    const GridCell a = CellAt(from), b = CellAt(to);
    if (!IsWalkable(a) || !IsWalkable(b)) return false;
    if (a == b) return true;
    // Cell traversal in grid units; doubles keep the corner test steady on long lines.
    const double cs = settings_.cellSize;
    const double ux = (static_cast<double>(from.x) - origin_.x) / cs, uy = (static_cast<double>(from.y) - origin_.y) / cs;
    const double dx = (static_cast<double>(to.x) - origin_.x) / cs - ux;
    const double dy = (static_cast<double>(to.y) - origin_.y) / cs - uy;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Positions along the line are fractions of its length, and tDelta is the fraction between two
    // borders of one axis. From (0.5, 0.5) to (4.5, 2.5) in grid units, tDeltaX is 0.25 and
    // tDeltaY 0.5, and the first borders are met at 0.125 and 0.25, so x steps first. An axis
    // without movement gets infinity and is not chosen.
    const double tDeltaX = stepX != 0 ? 1.0 / std::abs(dx) : kInf;
    const double tDeltaY = stepY != 0 ? 1.0 / std::abs(dy) : kInf;
    double tMaxX = stepX > 0 ? (a.x + 1 - ux) * tDeltaX : (stepX < 0 ? (ux - a.x) * tDeltaX : kInf);
    double tMaxY = stepY > 0 ? (a.y + 1 - uy) * tDeltaY : (stepY < 0 ? (uy - a.y) * tDeltaY : kInf);
    // A line within 1e-4 cells of a corner counts as passing through it (the stricter test).
    const double kCornerTolerance = 1e-4 / std::max(std::abs(dx), std::abs(dy));
    int x = a.x, y = a.y;
    // Counts the cell borders to cross, so the walk ends after a fixed number of steps however the
    // fractions round.
    int remaining = std::abs(b.x - a.x) + std::abs(b.y - a.y);
    const uint8_t* walkable = walkable_.data();
    while (remaining > 0) {
        // A corner crosses two borders at once, so it needs at least two remaining.
        if (remaining >= 2 && std::abs(tMaxX - tMaxY) <= kCornerTolerance) {
            // Through a corner: both cells beside it must be open.
            if (walkable[Index({x + stepX, y})] == 0 || walkable[Index({x, y + stepY})] == 0) return false;
            x += stepX;
            y += stepY;
            tMaxX += tDeltaX;
            tMaxY += tDeltaY;
            remaining -= 2;
        } else if (tMaxX < tMaxY) {
            x += stepX;
            tMaxX += tDeltaX;
            --remaining;
        } else {
            y += stepY;
            tMaxY += tDeltaY;
            --remaining;
        }
        if (!IsInside({x, y}) || walkable[Index({x, y})] == 0) return false;
    }
    return true;
}

bool GridGraph::NearestWalkable(PathVec world, int32_t component, GridCell& out) const {
    // Distances are measured from the clamped point, so for a position off the grid the result is
    // the cell nearest to that point on its edge.
    const PathVec q = ClampToGrid(world);
    const GridCell c = CellAt(q);
    const float cs = settings_.cellSize;
    const auto accepts = [&](GridCell cell) {
        const int i = Index(cell);
        // Component 0 accepts any walkable cell; another value restricts the answer to cells
        // reachable within that component.
        return walkable_[i] != 0 && (component == 0 || component_[i] == component);
    };
    if (accepts(c)) {
        out = c;
        return true;
    }
    float best = std::numeric_limits<float>::infinity();
    bool found = false;
    const auto consider = [&](GridCell cell) {
        if (!IsInside(cell) || !accepts(cell)) return;
        const float d = (CellCenter(cell) - q).SqrLength();
        // On equal distances the cell considered first is kept.
        if (d < best) {
            best = d;
            out = cell;
            found = true;
        }
    };
    const int maxRing = std::max(width(), height());
    for (int r = 1; r <= maxRing; ++r) {
        // Every cell of ring r lies at least r - 0.5 cells from q, which sits inside the centre cell.
        const float bound = (static_cast<float>(r) - 0.5f) * cs;
        // A hit does not end the search at once, as a corner cell of one ring can be farther than
        // a side cell of the next. With q at the corner of its cell, the opposite cell of ring 1
        // is 2.12 cells away, but one in ring 2 only 1.58.
        if (found && bound * bound >= best) break;
        for (int x = c.x - r; x <= c.x + r; ++x) {
            consider({x, c.y - r});
            consider({x, c.y + r});
        }
        // The ring's corners were covered by the two rows above, so the columns leave them out.
        for (int y = c.y - r + 1; y <= c.y + r - 1; ++y) {
            consider({c.x - r, y});
            consider({c.x + r, y});
        }
    }
    // When nothing fits, out is left as the caller passed it.
    return found;
}

}  // namespace qm
