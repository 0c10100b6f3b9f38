/*
 * Enters each collider in the world's EnabledList while it is enabled, and gives the derived
 * shapes common helpers for placement, polygon rays and bounds.
 */
#include "engine/Collider2D.h"

#include "engine/EnabledList.h"
#include "engine/Geometry2D.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace qm {

int Collider2D::layer() const { return gameObject().layer; }

bool Collider2D::IsQueryable() const { return isActiveAndEnabled(); }

void Collider2D::OnEnable() { world().System<EnabledList<Collider2D>>().Add(this); }

void Collider2D::OnDisable() { world().System<EnabledList<Collider2D>>().Remove(this); }

const Collider2D::Placement& Collider2D::WorldPlacement() const { return gameObject().Placement(); }

bool Collider2D::RaycastPolygon(std::span<const Vec2> polygon, Vec2 origin, Vec2 direction, float maxDistance,
                                RaycastHit2D& hit) const {
    // A start inside counts as a hit at distance 0 with the normal facing back along the ray, the
    // same rule as for circles. It must precede the zero-direction test.
    if (Geometry2D::PolygonContains(polygon, origin)) {
        hit = {const_cast<Collider2D*>(this), origin, direction * -1.0f, 0};
        return true;
    }
    if (direction.SqrLength() == 0) return false;
    float distance = 0;
    Vec2 normal;
    if (!Geometry2D::RayPolygon(origin, direction, maxDistance, polygon, distance, normal)) return false;
    hit = {const_cast<Collider2D*>(this), origin + direction * distance, normal, distance};
    return true;
}

Collider2D::Bounds Collider2D::BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    // Starting from the first point, not from a zero box, keeps the origin out: (2, 3) and (5, 4)
    // give min (2, 3), max (5, 4).
    Bounds b{points[0], points[0]};
    for (const Vec2& p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

}  // namespace qm
