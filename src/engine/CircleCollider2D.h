#pragma once
// A circle of `radius` around `offset`. Scaled by the larger of the object's two scale factors, so it
// stays a circle under any scale.

#include "engine/FieldTable.h"
#include "engine/Collider2D.h"

namespace qm {

class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float circleRadius, Vec2 circleOffset = {}) : radius(circleRadius) {
        offset = circleOffset;
    }

    float radius = 0.5f;

    template <typename V>
    static void Fields(V& v) {
        Collider2D::Fields(v);
        v.Value("radius", &CircleCollider2D::radius);
    }

    Vec2 WorldCenter() const;
    float WorldRadius() const;

    bool OverlapPoint(Vec2 point) const override;
    /// For the centre itself: the outline point along the object's rotation (world +x when unrotated).
    Vec2 ClosestPoint(Vec2 point) const override;
    bool OverlapCircle(Vec2 center, float otherRadius) const override;
    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const override;
    Bounds WorldBounds() const override;
};

}  // namespace qm
