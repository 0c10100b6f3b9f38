#include "pathfinding/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qm {

namespace {

constexpr int kMaxCellsPerSide = 4096;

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
    if (!(std::isfinite(s.collisionRadius) && s.collisionRadius >= 0)) s.collisionRadius = 0;
    return s;
}

// Even-odd rule, so concave outlines work as drawn.
bool PointInPolygon(std::span<const PathVec> poly, PathVec p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PathVec a = poly[i], b = poly[j];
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
    float t = len2 > 0 ? PathVec::Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return (a + ab * t - p).SqrLength();
}

}  // namespace

// Marks the cells whose collision circle touches a shape.
class GridGraph::Rasterizer final : public ObstacleSink {
public:
    explicit Rasterizer(GridGraph& grid) : grid_(grid), margin_(grid.settings_.collisionRadius) {}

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
        const float reach = std::max(radius, 0.0f) + margin_;
        const float reach2 = reach * reach;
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
            const float f = std::ceil((v - margin_ - origin) / cs - 0.5f);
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
    settings_ = Sanitised(settings);
    origin_ = settings_.center - PathVec{static_cast<float>(settings_.width) * settings_.cellSize * 0.5f,
                                         static_cast<float>(settings_.height) * settings_.cellSize * 0.5f};
    stride_ = settings_.width + 2;
    const size_t padded = static_cast<size_t>(stride_) * static_cast<size_t>(settings_.height + 2);
    walkable_.assign(padded, 0);
    component_.assign(padded, 0);
    // One spare bit past the last cell, so that a scan always meets a clear bit at the rim.
    rowWords_ = settings_.width / 64 + 1;
    columnWords_ = settings_.height / 64 + 1;
    rowBits_.assign(static_cast<size_t>(rowWords_) * static_cast<size_t>(settings_.height + 2), 0);
    columnBits_.assign(static_cast<size_t>(columnWords_) * static_cast<size_t>(settings_.width + 2), 0);
    ClearCells();
    LabelComponents();
    BuildBits();
    ++version_;
}

void GridGraph::Scan(const ObstacleSource& source) {
    ClearCells();
    Rasterizer rasterizer(*this);
    source.SubmitObstacles(rasterizer);
    LabelComponents();
    BuildBits();
    ++version_;
}

void GridGraph::BuildBits() {
    std::fill(rowBits_.begin(), rowBits_.end(), uint64_t{0});
    std::fill(columnBits_.begin(), columnBits_.end(), uint64_t{0});
    for (int y = 0; y < height(); ++y) {
        uint64_t* row = rowBits_.data() + static_cast<size_t>(y + 1) * rowWords_;
        const uint8_t* cells = walkable_.data() + Index({0, y});
        for (int x = 0; x < width(); ++x) {
            if (cells[x] == 0) continue;
            row[x >> 6] |= uint64_t{1} << (x & 63);
            columnBits_[static_cast<size_t>(x + 1) * columnWords_ + static_cast<size_t>(y >> 6)] |= uint64_t{1}
                                                                                                    << (y & 63);
        }
    }
}

void GridGraph::ClearCells() {
    std::fill(walkable_.begin(), walkable_.end(), uint8_t{0});
    for (int y = 0; y < height(); ++y) {
        std::fill_n(walkable_.begin() + Index({0, y}), width(), uint8_t{1});
    }
}

// Four-way flood fill: a diagonal step needs both side cells free, so it never joins regions that
// the straight steps do not.
void GridGraph::LabelComponents() {
    std::fill(component_.begin(), component_.end(), 0);
    walkableCount_ = 0;
    int32_t label = 0;
    const uint8_t* walkable = walkable_.data();
    int32_t* component = component_.data();
    for (int y = 0; y < height(); ++y) {
        for (int index = Index({0, y}), end = index + width(); index < end; ++index) {
            if (walkable[index] == 0 || component[index] != 0) continue;
            ++label;
            component[index] = label;
            floodStack_.clear();
            floodStack_.push_back(index);
            while (!floodStack_.empty()) {
                const int i = floodStack_.back();
                floodStack_.pop_back();
                ++walkableCount_;
                for (const int n : {i - 1, i + 1, i - stride_, i + stride_}) {
                    if (walkable[n] != 0 && component[n] == 0) {
                        component[n] = label;
                        floodStack_.push_back(n);
                    }
                }
            }
        }
    }
}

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
    const float inset = cs * 1e-3f;
    const float maxX = origin_.x + static_cast<float>(width()) * cs - inset;
    const float maxY = origin_.y + static_cast<float>(height()) * cs - inset;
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
    const double tDeltaX = stepX != 0 ? 1.0 / std::abs(dx) : kInf;
    const double tDeltaY = stepY != 0 ? 1.0 / std::abs(dy) : kInf;
    double tMaxX = stepX > 0 ? (a.x + 1 - ux) * tDeltaX : (stepX < 0 ? (ux - a.x) * tDeltaX : kInf);
    double tMaxY = stepY > 0 ? (a.y + 1 - uy) * tDeltaY : (stepY < 0 ? (uy - a.y) * tDeltaY : kInf);
    // A line within 1e-4 cells of a corner counts as passing through it (the stricter test).
    const double kCornerTolerance = 1e-4 / std::max(std::abs(dx), std::abs(dy));
    int x = a.x, y = a.y;
    int remaining = std::abs(b.x - a.x) + std::abs(b.y - a.y);
    const uint8_t* walkable = walkable_.data();
    while (remaining > 0) {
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
    const PathVec q = ClampToGrid(world);
    const GridCell c = CellAt(q);
    const float cs = settings_.cellSize;
    const auto accepts = [&](GridCell cell) {
        const int i = Index(cell);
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
        if (found && bound * bound >= best) break;
        for (int x = c.x - r; x <= c.x + r; ++x) {
            consider({x, c.y - r});
            consider({x, c.y + r});
        }
        for (int y = c.y - r + 1; y <= c.y + r - 1; ++y) {
            consider({c.x - r, y});
            consider({c.x + r, y});
        }
    }
    return found;
}

}  // namespace qm
