// The wall: hit points, their display, the shown wall level, and the searches that lead zombies to
// the nearest shown wall piece.

#include <cmath>
#include <cstdio>
#include <string>

#include "battle/Game.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace qm {

namespace {

/// The nearest whole number, halves to even, as digits; never "-0".
std::string WholeNumber(float value) {
    char text[64];
    // nearbyint follows the default rounding mode, which rounds halves to even; adding 0 turns a
    // negative zero into zero.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::nearbyint(value)) + 0.0);
    return text;
}

}  // namespace

void Game::DamageWall(float amount) {
    wallHealth -= amount;
    if (amount > 0 && wallAnimator) wallAnimator->SetTrigger("Damage");
    UpdateWallStats();
    if (wallHealth <= 0 && !gameOver) {
        gameOver = true;
    }
}

void Game::UpdateWallStats() {
    if (wallProgress) wallProgress->SetFillAmount(wallHealth / maxWallHealth);
    // Also catches a value that is not a number, which compares false both ways.
    if (wallHealth >= maxWallHealth)
        wallHealth = maxWallHealth;
    else if (!(wallHealth >= 0))
        wallHealth = 0;
    if (wallText) wallText->SetText(WholeNumber(wallHealth) + "/" + WholeNumber(maxWallHealth) + " Wall HP");
}

void Game::UpdateWallLevel(bool recalculateHP) {
    // Before the first set-up the maximum is 0 and there is no share to keep.
    const float ratio = recalculateHP && maxWallHealth > 0 ? wallHealth / maxWallHealth : 1.0f;
    (void)ratio;
    UpdateWallStats();
}

void Game::ShowWall() {}

void Game::FindActiveWallColliders() {
    std::vector<Handle<Collider2D>> active;
    for (const Handle<Collider2D>& collider : allWallColliders)
        if (collider && collider->gameObject().activeInHierarchy()) active.push_back(collider);
    activeWallColliders = std::move(active);
    RescanPaths();
}

Collider2D* Game::FindClosestWallCollider(Vec2 from) const {
    Collider2D* best = nullptr;
    float bestDistance = 0;
    for (const Handle<Collider2D>& handle : activeWallColliders) {
        Collider2D* collider = handle.Get();
        if (!collider) continue;
        const float distance = Vec2::Distance(collider->gameObject().Position2D(), from);
        // Strictly nearer only: of equally near colliders the earlier one stays.
        if (!best || distance < bestDistance) {
            best = collider;
            bestDistance = distance;
        }
    }
    return best;
}

Vec3 Game::FindClosestWall(Vec2 from) const {
    const Collider2D* collider = FindClosestWallCollider(from);
    if (!collider) {
        // The base's own pieces are always shown, so this is a scene fault; the zombie stays put
        // rather than walking to a point that does not exist.
        LogWarning("Game.FindClosestWall: no active wall collider; the zombie keeps its place");
        return Vec3{from, 0};
    }
    const Vec2 onOutline = collider->ClosestPoint(from);
    return Vec3{Vec2::MoveTowards(onOutline, from, 0.5f), 0};
}

}  // namespace qm
