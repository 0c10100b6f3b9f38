#include "battle/Game.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"

#include "engine/SceneObject.h"
#include "pathfinding/PathAgent.h"

namespace qm {

namespace {

void SetEnemiesMoving(bool canMove) {
    const EnemySpawner* spawner = EnemySpawner::instance;
    const SceneObject* container = spawner ? spawner->enemyContainer.Get() : nullptr;
    if (!container) return;
    for (SceneObject* child : container->Children()) {
        const Enemy* enemy = child->GetComponent<Enemy>();
        if (!enemy) continue;
        if (PathAgent* agent = enemy->ai.Get()) agent->SetCanMove(canMove);
    }
}

}  // namespace

void Game::StopEnemies() { SetEnemiesMoving(false); }

void Game::ResumeEnemies() { SetEnemiesMoving(true); }

}  // namespace qm
