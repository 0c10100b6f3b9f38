#include <limits>

#include "battle/Game.h"
#include "engine/Collider2D.h"
#include "engine/SceneObject.h"

namespace qm {

void Game::FindActiveWallColliders() {
    std::vector<Handle<Collider2D>> active;
    for (const Handle<Collider2D>& c : allWallColliders)
        if (c && c->gameObject().activeInHierarchy()) active.push_back(c);
    activeWallColliders = std::move(active);
    RescanPaths();
}

Collider2D* Game::FindClosestWallCollider(Vec2 from) const {
    Collider2D* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Handle<Collider2D>& handle : activeWallColliders) {
        Collider2D* c = handle.Get();
        if (!c) continue;
        // The piece's own position, not its outline: the first of equally near pieces wins.
        const float d = Vec2::Distance(c->gameObject().Position2D(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

Vec3 Game::FindClosestWall(Vec2 from) const {
    const Collider2D* collider = FindClosestWallCollider(from);
    if (!collider) return Vec3{from, 0};
    const Vec2 p = collider->ClosestPoint(from);
    // Half a unit in front of the wall, on the side of whoever asks.
    return Vec3{Vec2::MoveTowards(p, from, 0.5f), 0};
}

}  // namespace qm
