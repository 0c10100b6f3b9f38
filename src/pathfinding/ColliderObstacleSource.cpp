/*
 * Feeds circle colliders to the sink as centre and radius, which keeps their outline exact, and
 * every other collider as its world polygon.
 */
#include "pathfinding/ColliderObstacleSource.h"

#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"

#include <vector>

namespace qm {

void ColliderObstacleSource::SubmitObstacles(ObstacleSink& sink) const {
    for (const Collider2D* collider : Physics2D::Colliders(world_, layers_)) {
        if (const auto* circle = dynamic_cast<const CircleCollider2D*>(collider)) {
            sink.AddCircle(circle->WorldCenter(), circle->WorldRadius());
            continue;
        }
        const std::vector<Vec2> points = collider->WorldPolygon();
        // A collider without an outline adds no obstacle.
        if (!points.empty()) sink.AddPolygon(points);
    }
}

}  // namespace qm
