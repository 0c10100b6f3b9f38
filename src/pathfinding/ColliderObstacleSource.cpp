#include "pathfinding/ColliderObstacleSource.h"

#include <vector>

#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"

namespace qm {

void ColliderObstacleSource::SubmitObstacles(ObstacleSink& sink) const {
    std::vector<PathVec> points;
    for (const Collider2D* collider : Physics2D::Colliders(world_, layers_)) {
        if (const auto* circle = dynamic_cast<const CircleCollider2D*>(collider)) {
            const Vec2 c = circle->WorldCenter();
            sink.AddCircle({c.x, c.y}, circle->WorldRadius());
            continue;
        }
        points.clear();
        for (const Vec2 p : collider->WorldPolygon()) points.emplace_back(p.x, p.y);
        if (!points.empty()) sink.AddPolygon(points);
    }
}

}  // namespace qm
