// The wall: hit points, their display and the shown wall level; and the searches that lead
// zombies to the nearest shown wall piece.

#include "state/DataManager.h"
#include "engine/World.h"
#include "battle/Game.h"
#include "data/Localization.h"
#include "enemies/EnemySpawner.h"

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "pathfinding/PathGrid.h"
#include "battle/SoundCues.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace qm {

namespace {

/// The nearest whole number, halves to even, as digits; never "-0".
std::string WholeNumber(float value) {
    char text[64];
    // nearbyint follows the default rounding mode, which rounds halves to even; adding 0 turns a
    // negative zero into zero. Printed as a double, so no value is out of range.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::nearbyint(value)) + 0.0);
    return text;
}

}  // namespace

void Game::DamageWall(float amount) {
    // The fallen wall stays down until the restart: no blow and no repair changes it.
    if (gameOver) return;
    wallHealth -= amount;
    if (amount > 0 && wallAnimator) wallAnimator->SetTrigger("Damage");
    UpdateWallStats();
    // The defeat comes once per battle; later blows only move the hit points and the display.
    if (wallHealth <= 0 && !gameOver) {
        gameOver = true;
        StopBattle();
        if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayDefeatSound();
        if (EnemySpawner* spawner = world().Single<EnemySpawner>(); spawner && spawner->levelEnd)
            spawner->levelEnd->SetActive(true);
        if (DataManager* dm = world().Single<DataManager>()) dm->SendStats("&type=failed&done=1");
    }
}

void Game::UpdateWallStats() {
    if (wallProgress) wallProgress->SetFillAmount(wallHealth / maxWallHealth);
    // Also catches a value that is not a number, which compares false both ways.
    if (wallHealth >= maxWallHealth)
        wallHealth = maxWallHealth;
    else if (!(wallHealth >= 0))
        wallHealth = 0;
    if (wallText) wallText->SetText(WholeNumber(wallHealth) + "/" + WholeNumber(maxWallHealth) + " " + Tr("Wall HP"));
}

void Game::UpdateWallLevel(bool recalculateHP) {
    // Before the first set-up the maximum is 0 and there is no share to keep.
    const float ratio = recalculateHP && maxWallHealth > 0 ? wallHealth / maxWallHealth : 1.0f;
    const DataManager* dm = world().Single<DataManager>();
    const Upgrade* upgrade = dm ? dm->gm.FindUpgrade("wall_hp") : nullptr;
    if (!upgrade) {
        LogWarning(
            "Game.UpdateWallLevel: no \"wall_hp\" upgrade is configured; the wall keeps its hit points");
        UpdateWallStats();
        return;
    }
    const int level = upgrade->GetLevel(dm->data);
    // A scene value below 1 would divide by zero; such a wall shows one level per upgrade.
    const int steps = stepsPerLevel > 0 ? stepsPerLevel : 1;
    if (wallCurLevel) wallCurLevel->SetText(std::to_string(level / steps + 1));
    maxWallHealth = upgrade->CalculateUpgrade(level);
    wallHealth = recalculateHP ? ratio * maxWallHealth : maxWallHealth;
    UpdateWallStats();
}

void Game::ShowWall() {
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    if (wall && spawner) wall->SetActive(spawner->wave > 3);
}

void Game::RescanPaths() {
    if (PathGrid* grid = world().Single<PathGrid>()) grid->Scan();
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
