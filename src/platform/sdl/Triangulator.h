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
    /// The same into `out` (emptied first), whose storage is kept from call to call. A strictly
    /// convex outline, as most shapes are, is fanned directly into the triangles ear clipping gives.
    static void Triangulate(std::span<const Vec2> points, std::vector<uint32_t>& out);
    /// Ear clipping whatever the outline; what Triangulate gives convex outlines too.
    static void EarClip(std::span<const Vec2> points, std::vector<uint32_t>& out);

private:
    /// Empties `out`; false when there is nothing to split (too few points, no area).
    static bool Start(std::span<const Vec2> points, std::vector<uint32_t>& out, float& area);
    /// Strictly convex (no straight or reflex corner) and winding once.
    static bool StrictlyConvex(std::span<const Vec2> points, float area);
    static float SignedArea(std::span<const Vec2> points);
    static bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
};

}  // namespace qm
