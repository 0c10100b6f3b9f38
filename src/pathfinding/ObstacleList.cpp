/*
 * Keeps polygons and circles in one vector and replays the active ones into a sink whenever a scan
 * asks for them. An id is the shape's index in that vector; shapes are hidden rather than erased,
 * so ids handed out earlier keep their meaning.
 */
#include "pathfinding/ObstacleList.h"

#include <cmath>

namespace qm {

size_t ObstacleList::AddBox(PathVec center, PathVec halfExtents, float angleRadians) {
    const float c = std::cos(angleRadians), s = std::sin(angleRadians);
    std::vector<PathVec> points;
    // Corners are scaled before they are rotated, so halfExtents run along the box's own axes: (2,
    // 1) turned by a quarter circle reaches about 1 in x and 2 in y.
    for (const PathVec corner : {PathVec{-1, -1}, PathVec{1, -1}, PathVec{1, 1}, PathVec{-1, 1}}) {
        const PathVec local{corner.x * halfExtents.x, corner.y * halfExtents.y};
        points.push_back(center + PathVec{local.x * c - local.y * s, local.x * s + local.y * c});
    }
    return AddPolygon(std::move(points));
}

size_t ObstacleList::AddPolygon(std::vector<PathVec> points) {
    shapes_.push_back({std::move(points), {}, 0, true});
    return shapes_.size() - 1;
}

size_t ObstacleList::AddCircle(PathVec center, float radius) {
    shapes_.push_back({{}, center, radius, true});
    return shapes_.size() - 1;
}

void ObstacleList::SetActive(size_t id, bool active) {
    if (id < shapes_.size()) shapes_[id].active = active;
}

bool ObstacleList::IsActive(size_t id) const { return id < shapes_.size() && shapes_[id].active; }

void ObstacleList::SubmitObstacles(ObstacleSink& sink) const {
    for (const Shape& shape : shapes_) {
        if (!shape.active) continue;
        if (shape.points.empty()) {
            sink.AddCircle(shape.center, shape.radius);
        } else {
            sink.AddPolygon(shape.points);
        }
    }
}

}  // namespace qm
