/*
 * Each query first rebuilds the outline in world space from the object's current placement, then
 * hands those points to the polygon routines. The queries share one scratch buffer per thread,
 * whose contents last only until the next query on that thread.
 */
#include "engine/PolygonCollider2D.h"

#include "engine/Geometry2D.h"

namespace qm {

namespace {
// Queries reuse one buffer instead of allocating per collider.
thread_local std::vector<Vec2> scratch;
}  // namespace

// The offset is added before the placement is applied, so it moves with the object's transform.
// Clearing first lets a reused buffer keep its capacity.
void PolygonCollider2D::WorldPoints(std::vector<Vec2>& out) const {
    const Placement& p = WorldPlacement();
    out.clear();
    out.reserve(points.size());
    for (const Vec2& q : points) out.push_back(p.Apply(offset + q));
}

// Builds its own vector, because the caller keeps the result while later queries overwrite
// scratch.
std::vector<Vec2> PolygonCollider2D::WorldPolygon() const {
    std::vector<Vec2> out;
    WorldPoints(out);
    return out;
}

bool PolygonCollider2D::OverlapPoint(Vec2 point) const {
    WorldPoints(scratch);
    return Geometry2D::PolygonContains(scratch, point);
}

Vec2 PolygonCollider2D::ClosestPoint(Vec2 point) const {
    WorldPoints(scratch);
    return Geometry2D::PolygonClosestPoint(scratch, point);
}

bool PolygonCollider2D::OverlapCircle(Vec2 center, float radius) const {
    WorldPoints(scratch);
    return Geometry2D::PolygonOverlapsCircle(scratch, center, radius);
}

bool PolygonCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const {
    WorldPoints(scratch);
    return RaycastPolygon(scratch, origin, direction, maxDistance, hit);
}

Collider2D::Bounds PolygonCollider2D::WorldBounds() const {
    WorldPoints(scratch);
    return BoundsOf(scratch);
}

}  // namespace qm
