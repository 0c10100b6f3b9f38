#pragma once
// Base of the 2D colliders. A collider's shape is in its object's local space, moved by `offset`, and
// placed in the world by the object's transform: position, scale (a negative scale mirrors it) and
// rotation. It takes part in queries while it is enabled and its object is active in the hierarchy
// and not being destroyed. Triggers take part like solid colliders: nothing here simulates bodies.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RaycastHit2D.h"
#include "engine/WorldTransform.h"

#include <span>
#include <vector>

namespace qm {

class Collider2D : public Component {
public:
    struct Bounds {
        Vec2 min{}, max{};
        bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
        bool Overlaps(const Bounds& o) const {
            return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
        }
    };

    /// The object's world placement.
    using Placement = WorldTransform;

    Vec2 offset{};
    bool isTrigger = false;

    template <typename V>
    static void Fields(V& v) {
        v.Value("offset", &Collider2D::offset);
        v.Value("isTrigger", &Collider2D::isTrigger);
        v.Property("enabled", &Component::enabled, &Component::SetEnabled);
    }

    int layer() const;
    /// In queries now: enabled, on an object active in the hierarchy and not marked for destruction.
    bool IsQueryable() const;

    virtual bool OverlapPoint(Vec2 point) const = 0;
    /// The nearest point of the outline, for a point inside as for one outside.
    virtual Vec2 ClosestPoint(Vec2 point) const = 0;
    virtual bool OverlapCircle(Vec2 center, float radius) const = 0;
    /// `direction` is a unit vector, or zero for a ray of no length (then only a start inside hits).
    virtual bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const = 0;
    virtual Bounds WorldBounds() const = 0;
    /// The world outline as a closed polygon; empty for a circle (see CircleCollider2D).
    virtual std::vector<Vec2> WorldPolygon() const { return {}; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    const Placement& WorldPlacement() const;
    /// Raycast for shapes given as a world polygon.
    bool RaycastPolygon(std::span<const Vec2> polygon, Vec2 origin, Vec2 direction, float maxDistance,
                        RaycastHit2D& hit) const;
    static Bounds BoundsOf(std::span<const Vec2> points);
};

}  // namespace qm
