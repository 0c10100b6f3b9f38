#pragma once
// The obstacles of a scene for a grid scan: every collider now taking part in queries on the given
// layers, as world shapes.

#include "engine/LayerMask.h"
#include "pathfinding/ObstacleSource.h"

namespace qm {

class World;

class ColliderObstacleSource final : public ObstacleSource {
public:
    ColliderObstacleSource(const World& world, LayerMask layers) : world_(world), layers_(layers) {}

    void SubmitObstacles(ObstacleSink& sink) const override;

private:
    const World& world_;
    LayerMask layers_;
};

}  // namespace qm
