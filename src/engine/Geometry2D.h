#pragma once
// Plane geometry shared by the colliders: closed polygons (convex or concave, either winding) and
// circles in world space.

#include "engine/Math.h"

#include <span>

namespace qm {

class Geometry2D {
public:
    /// Points this close to an outline count as on it, and so inside.
    static constexpr float kEdgeTolerance = 1e-5f;

    static Vec2 ClosestPointOnSegment(Vec2 a, Vec2 b, Vec2 p);
    /// Even-odd rule; a point on an edge is inside. Fewer than three points enclose nothing.
    static bool PolygonContains(std::span<const Vec2> polygon, Vec2 p);
    /// The nearest point of the outline (the edges, including the closing one), inside or out.
    static Vec2 PolygonClosestPoint(std::span<const Vec2> polygon, Vec2 p);
    static bool PolygonOverlapsCircle(std::span<const Vec2> polygon, Vec2 center, float radius);
    /// Distance along the unit direction to the first outline crossing within maxDistance, and the
    /// edge normal facing the ray. False when the ray misses.
    static bool RayPolygon(Vec2 origin, Vec2 direction, float maxDistance, std::span<const Vec2> polygon,
                           float& distance, Vec2& normal);
    static bool RayCircle(Vec2 origin, Vec2 direction, float maxDistance, Vec2 center, float radius,
                          float& distance, Vec2& normal);
};

}  // namespace qm
