#include "pathfinding/PathAgent.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "pathfinding/PathGrid.h"

namespace qm {

void PathAgent::OnEnable() {
    if (PathGrid* grid = world().Single<PathGrid>()) core_.SetService(&grid->service());
    // Take the position the object was placed at before anything is served from a stale one.
    const Vec3 at = gameObject().Position();
    core_.Advance(at.xy(), 0);
}

void PathAgent::Update() {
    PathGrid* grid = world().Single<PathGrid>();
    if (!grid) return;
    core_.SetService(&grid->service());
    grid->ServeOnce();
    SceneObject& self = gameObject();
    const Vec3 at = self.Position();
    const Vec2 moved = core_.Advance(at.xy(), time().deltaTime);
    if (moved.x != at.x || moved.y != at.y) self.SetPosition(Vec3{moved.x, moved.y, at.z});
}

void PathAgent::OnDisable() { core_.ResetPath(); }

}  // namespace qm
