#pragma once
// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace qm {

class Triangulator {
public:
    /// Indices into `points`, three per triangle. Fewer than three points, or a degenerate outline,
    /// give no triangles; a self-intersecting outline gives a best-effort fan of what remains.
    static std::vector<uint32_t> Triangulate(std::span<const Vec2> points);

private:
    static float SignedArea(std::span<const Vec2> points);
    static bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
};

}  // namespace qm
