#include "engine/Collider2D.h"

#include "engine/ActiveComponentList.h"
#include "engine/Geometry2D.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qm {

int Collider2D::layer() const { return gameObject().layer; }

bool Collider2D::IsQueryable() const { return isActiveAndEnabled(); }

void Collider2D::OnEnable() { world().System<ActiveComponentList<Collider2D>>().Add(this); }

void Collider2D::OnDisable() { world().System<ActiveComponentList<Collider2D>>().Remove(this); }

Collider2D::Placement Collider2D::WorldPlacement() const {
    // The composition of SceneObject::TransformPoint, done in one pass from the root down, with no
    // trigonometry for the usual unrotated objects.
    const SceneObject* chain[16];
    size_t depth = 0;
    std::vector<const SceneObject*> deep;
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        if (depth < std::size(chain))
            chain[depth++] = o;
        else
            deep.push_back(o);
    }
    Placement p;
    float rotation = 0;
    auto compose = [&](const SceneObject& o) {
        p.position = p.Apply(o.localPosition.xy());
        p.scale = {p.scale.x * o.localScale.x, p.scale.y * o.localScale.y};
        if (o.localRotation != 0) {
            rotation += o.localRotation;
            const float rad = rotation * kDeg2Rad;
            p.cos = std::cos(rad);
            p.sin = std::sin(rad);
        }
    };
    for (auto it = deep.rbegin(); it != deep.rend(); ++it) compose(**it);
    while (depth > 0) compose(*chain[--depth]);
    return p;
}

bool Collider2D::RaycastPolygon(std::span<const Vec2> polygon, Vec2 origin, Vec2 direction, float maxDistance,
                                RaycastHit2D& hit) const {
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
    Bounds b{points[0], points[0]};
    for (const Vec2& p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

}  // namespace qm
