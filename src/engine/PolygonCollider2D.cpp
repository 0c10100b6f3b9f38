#include "engine/PolygonCollider2D.h"

#include "engine/Geometry2D.h"

namespace qm {

std::vector<Vec2> PolygonCollider2D::WorldPolygon() const {
    const Placement p = WorldPlacement();
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2& q : points) out.push_back(p.Apply(offset + q));
    return out;
}

bool PolygonCollider2D::OverlapPoint(Vec2 point) const {
    return Geometry2D::PolygonContains(WorldPolygon(), point);
}

Vec2 PolygonCollider2D::ClosestPoint(Vec2 point) const {
    return Geometry2D::PolygonClosestPoint(WorldPolygon(), point);
}

bool PolygonCollider2D::OverlapCircle(Vec2 center, float radius) const {
    return Geometry2D::PolygonOverlapsCircle(WorldPolygon(), center, radius);
}

bool PolygonCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const {
    return RaycastPolygon(WorldPolygon(), origin, direction, maxDistance, hit);
}

Collider2D::Bounds PolygonCollider2D::WorldBounds() const { return BoundsOf(WorldPolygon()); }

}  // namespace qm
