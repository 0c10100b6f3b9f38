#pragma once
// A rectangle of `size` centred on `offset` in local space; rotated, scaled or mirrored with its object.

#include "engine/FieldTable.h"
#include "engine/Collider2D.h"

#include <array>

namespace qm {

class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize, Vec2 boxOffset = {}) : size(boxSize) { offset = boxOffset; }

    Vec2 size{1, 1};

    template <typename V>
    static void Fields(V& v) {
        Collider2D::Fields(v);
        v.Value("size", &BoxCollider2D::size);
    }

    bool OverlapPoint(Vec2 point) const override;
    Vec2 ClosestPoint(Vec2 point) const override;
    bool OverlapCircle(Vec2 center, float radius) const override;
    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const override;
    Bounds WorldBounds() const override;
    /// The four world corners, in the order (-,-), (+,-), (+,+), (-,+) of the local box.
    std::vector<Vec2> WorldPolygon() const override;

private:
    std::array<Vec2, 4> WorldCorners() const;
};

}  // namespace qm
