#include "app/DataManager.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "pathfinding/PathGrid.h"

#include <cmath>
#include <limits>
#include <string>

namespace qm {

namespace {

// The nearest whole number, halves to even, as the wall text shows hit points.
std::string WholeHalfEven(float value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

}  // namespace

void Game::DamageWall(float damage) {
    wallHealth -= damage;
    if (damage > 0)
        if (Animator* a = wallAnimator.Get()) a->SetTrigger("Damage");
    UpdateWallStats();
    if (wallHealth <= 0 && !gameOver) {
        // Once per battle: later blows only move the bar.
        gameOver = true;
        if (EnemySpawner* spawner = EnemySpawner::instance)
            if (SceneObject* panel = spawner->levelEnd.Get()) panel->SetActive(true);
        if (DataManager* dm = DataManager::instance) dm->SendStats("&type=failed&done=1");
    }
}

void Game::UpdateWallStats() {
    if (Image* bar = wallProgress.Get())
        bar->SetFillAmount(maxWallHealth != 0 ? wallHealth / maxWallHealth : 0);
    if (wallHealth >= maxWallHealth) wallHealth = maxWallHealth;
    if (wallHealth < 0) wallHealth = 0;
    if (Label* text = wallText.Get())
        text->SetText(WholeHalfEven(wallHealth) + "/" + WholeHalfEven(maxWallHealth) + " Wall HP");
}

void Game::RescanPaths() {
    if (PathGrid* grid = PathGrid::instance) grid->Scan();
}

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
