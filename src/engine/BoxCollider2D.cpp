/*
 * Answers every query by turning the box into its four world corners and handing them to the
 * shared polygon code, so a rotated or mirrored box needs no case of its own. The corners are
 * worked out anew on each call.
 */
#include "engine/BoxCollider2D.h"

#include "engine/Geometry2D.h"

namespace qm {

std::array<Vec2, 4> BoxCollider2D::WorldCorners() const {
    const Placement& p = WorldPlacement();
    // Half extents: size {2, 1} without offset puts the local corners at x -1 and 1, y -0.5 and
    // 0.5.
    const Vec2 h = size * 0.5f;
    return {p.Apply(offset + Vec2{-h.x, -h.y}), p.Apply(offset + Vec2{h.x, -h.y}),
            p.Apply(offset + Vec2{h.x, h.y}), p.Apply(offset + Vec2{-h.x, h.y})};
}

std::vector<Vec2> BoxCollider2D::WorldPolygon() const {
    const auto corners = WorldCorners();
    return {corners.begin(), corners.end()};
}

bool BoxCollider2D::OverlapPoint(Vec2 point) const {
    return Geometry2D::PolygonContains(WorldCorners(), point);
}

Vec2 BoxCollider2D::ClosestPoint(Vec2 point) const {
    return Geometry2D::PolygonClosestPoint(WorldCorners(), point);
}

bool BoxCollider2D::OverlapCircle(Vec2 center, float radius) const {
    return Geometry2D::PolygonOverlapsCircle(WorldCorners(), center, radius);
}

bool BoxCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const {
    return RaycastPolygon(WorldCorners(), origin, direction, maxDistance, hit);
}

Collider2D::Bounds BoxCollider2D::WorldBounds() const { return BoundsOf(WorldCorners()); }

}  // namespace qm
