#pragma once
// Whatever knows the obstacles of a scene: the engine's colliders on the obstacle layers, or a fixed
// list in tests. A scan asks it for every blocking shape at that moment.

#include "pathfinding/ObstacleSink.h"

namespace qm {

class ObstacleSource {
public:
    virtual ~ObstacleSource() = default;
    virtual void SubmitObstacles(ObstacleSink& sink) const = 0;
};

}  // namespace qm
