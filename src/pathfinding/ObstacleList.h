#pragma once
// A fixed set of obstacle shapes, each of which can be shown or hidden: the obstacle source of tests,
// benchmarks and tools that have no scene.

#include <cstddef>
#include <vector>

#include "pathfinding/ObstacleSource.h"

namespace qm {

class ObstacleList final : public ObstacleSource {
public:
    /// Each Add returns the shape's id for SetActive.
    size_t AddBox(PathVec center, PathVec halfExtents, float angleRadians = 0);
    size_t AddPolygon(std::vector<PathVec> points);
    size_t AddCircle(PathVec center, float radius);
    void SetActive(size_t id, bool active);
    bool IsActive(size_t id) const;
    size_t size() const { return shapes_.size(); }

    void SubmitObstacles(ObstacleSink& sink) const override;

private:
    struct Shape {
        std::vector<PathVec> points;  ///< empty for a circle
        PathVec center;
        float radius = 0;
        bool active = true;
    };
    std::vector<Shape> shapes_;
};

}  // namespace qm
