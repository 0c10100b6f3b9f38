#pragma once
// An axis-aligned rectangle. In canvas and world space (x, y) is the lower-left corner, y pointing up;
// in screen space (x, y) is the top-left corner, y pointing down.

#include "engine/Math.h"

#include <algorithm>

namespace qm {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Half-open, so that two rects sharing an edge never both contain a point of it.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    /// They share some area; rects that only touch along an edge do not.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    /// The rect spanned by two corners in any order.
    static constexpr Rect FromCorners(Vec2 a, Vec2 b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace qm
