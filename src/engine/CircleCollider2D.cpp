/*
 * Answers point, circle, ray and bounds queries from a world centre and radius. Both are worked
 * out from the object's placement at each call, so moving or scaling the object needs no update
 * here.
 */
#include "engine/CircleCollider2D.h"

#include "engine/Geometry2D.h"

#include <algorithm>
#include <cmath>

namespace qm {

Vec2 CircleCollider2D::WorldCenter() const { return WorldPlacement().Apply(offset); }

float CircleCollider2D::WorldRadius() const {
    const Placement& p = WorldPlacement();
    // The absolute values keep a mirrored circle's radius positive: scale (-2, 1) with radius 0.5
    // gives 1.
    return radius * std::max(std::fabs(p.lossyScale.x), std::fabs(p.lossyScale.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 point) const {
    const Placement& p = WorldPlacement();
    // The tolerance is added for this point test only; the circle, ray and bounds queries use the
    // bare radius.
    const float r =
        radius * std::max(std::fabs(p.lossyScale.x), std::fabs(p.lossyScale.y)) + Geometry2D::kEdgeTolerance;
    return (point - p.Apply(offset)).SqrLength() <= r * r;
}

Vec2 CircleCollider2D::ClosestPoint(Vec2 point) const {
    const Placement& p = WorldPlacement();
    const Vec2 center = p.Apply(offset);
    const float r = WorldRadius();
    const Vec2 d = point - center;
    const float len = d.Length();
    // At the centre itself the length is 0 and the division would give NaN, so the object's
    // rotation supplies the direction instead.
    if (len > 0) return center + d * (r / len);
    return center + Vec2{p.cos, p.sin} * r;
}

bool CircleCollider2D::OverlapCircle(Vec2 center, float otherRadius) const {
    const float r = WorldRadius() + otherRadius;
    return (center - WorldCenter()).SqrLength() <= r * r;
}

bool CircleCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const {
    const Vec2 center = WorldCenter();
    const float r = WorldRadius();
    // Comes before the zero-direction test, so that a ray of no length still hits when it starts
    // inside.
    if ((origin - center).SqrLength() <= r * r) {
        hit = {const_cast<CircleCollider2D*>(this), origin, direction * -1.0f, 0};
        return true;
    }
    if (direction.SqrLength() == 0) return false;
    float distance = 0;
    Vec2 normal;
    if (!Geometry2D::RayCircle(origin, direction, maxDistance, center, r, distance, normal)) return false;
    hit = {const_cast<CircleCollider2D*>(this), origin + direction * distance, normal, distance};
    return true;
}

Collider2D::Bounds CircleCollider2D::WorldBounds() const {
    const Vec2 c = WorldCenter();
    const float r = WorldRadius();
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

}  // namespace qm
