/*
 * A collider shaped by a list of corner points, which answers the point, circle and ray queries of
 * Collider2D for that outline.
 */
#pragma once
// A closed outline of local points (convex or concave, either winding), moved by `offset`.

#include "engine/FieldTable.h"
#include "engine/Collider2D.h"

#include <vector>

namespace qm {

class PolygonCollider2D final : public ComponentOf<PolygonCollider2D, Collider2D> {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> outline) : points(std::move(outline)) {}

    std::vector<Vec2> points;

    template <typename V>
    static void Fields(V& v) {
        // The base class lists its own fields first, so a polygon also carries the settings shared
        // by colliders.
        Collider2D::Fields(v);
        v.Value("points", &PolygonCollider2D::points);
        // This rule belongs to the field table; the constructors do not check it, and a
        // default-made polygon starts with no points.
        v.Require([](const PolygonCollider2D& c) { return c.points.size() >= 3; }, "a polygon needs at least 3 points");
    }

    bool OverlapPoint(Vec2 point) const override;
    Vec2 ClosestPoint(Vec2 point) const override;
    bool OverlapCircle(Vec2 center, float radius) const override;
    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const override;
    Bounds WorldBounds() const override;
    std::vector<Vec2> WorldPolygon() const override;

private:
    void WorldPoints(std::vector<Vec2>& out) const;
};

}  // namespace qm
