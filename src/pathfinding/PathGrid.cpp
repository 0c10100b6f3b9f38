/*
 * Ties a PathService to a scene component's life. Awake claims the world's single slot and
 * configures the grid, Start may scan it, and after that ServeOnce answers requests. Edited grid
 * settings reach the service only through Scan, the search budget also through ServeOnce.
 */
#include "pathfinding/PathGrid.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "pathfinding/ColliderObstacleSource.h"

namespace qm {

PathGrid::~PathGrid() {}

void PathGrid::Awake() {
    if (!world().ClaimSingleOrLeave(this, "PathGrid")) return;
    service_.Configure(settings);
}

void PathGrid::Start() {
    // A duplicate that lost the claim in Awake must not scan, and a scan made before Start is not
    // repeated.
    if (world().Single<PathGrid>() == this && scanOnStart && !service_.isScanned()) Scan();
}

LayerMask PathGrid::ObstacleMask() const {
    LayerMask mask;
    for (const std::string& name : obstacleLayers) {
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0)
            LogWarning("PathGrid: no layer is named '" + name + "'; its colliders do not block paths");
        else
            mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

void PathGrid::Scan() {
    // Settings changed since the last scan take effect with this one.
    const GridSettings& now = service_.graph().settings();
    // Configure stops all answers until the next scan, so the scan must follow it.
    if (now.center != settings.center || now.cellSize != settings.cellSize || now.width != settings.width ||
        now.height != settings.height || now.collisionRadius != settings.collisionRadius)
        service_.Configure(settings);
    service_.searchBudget = searchBudget;
    service_.Scan(ColliderObstacleSource(world(), ObstacleMask()));
}

void PathGrid::ServeOnce() {
    const uint64_t frame = world().time().frameCount;
    // The initial UINT64_MAX matches no real frame, so frame 0 is served too.
    if (servedFrame_ == frame) return;
    servedFrame_ = frame;
    service_.searchBudget = searchBudget;
    service_.Update();
}

void PathGrid::Update() { ServeOnce(); }

void PathGrid::OnDestroy() {
    world().UnregisterSingle(this);
}

}  // namespace qm
