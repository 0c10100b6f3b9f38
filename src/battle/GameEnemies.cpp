#include "battle/Game.h"
#include "engine/World.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "pathfinding/PathAgent.h"

namespace qm {

namespace {

void SetEnemiesMoving(const World& world, bool canMove) {
    const EnemySpawner* spawner = world.Single<EnemySpawner>();
    const SceneObject* container = spawner ? spawner->enemyContainer.Get() : nullptr;
    if (!container) return;
    for (SceneObject* child : container->Children()) {
        const Enemy* enemy = child->GetComponent<Enemy>();
        if (!enemy) continue;
        if (PathAgent* agent = enemy->ai.Get()) agent->SetCanMove(canMove);
    }
}

}  // namespace

void Game::StopEnemies() { SetEnemiesMoving(world(), false); }

void Game::ResumeEnemies() { SetEnemiesMoving(world(), true); }

void Game::StopBattle() {
    // The spawner, the zombies and the towers each check gameOver; this halts those already walking
    // and freezes their animations, so no blow lands on the fallen wall. The restart reloads the scene.
    StopEnemies();
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    const SceneObject* container = spawner ? spawner->enemyContainer.Get() : nullptr;
    if (!container) return;
    for (SceneObject* child : container->Children())
        if (const Enemy* enemy = child->GetComponent<Enemy>())
            if (Animator* animator = enemy->anim.Get()) animator->speed = 0;
}

}  // namespace qm
