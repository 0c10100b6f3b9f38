/*
 * Returns the zombie found above it to the pool when its animation reports `Death`, ignoring other
 * events.
 */
#include "enemies/EnemyDeath.h"

#include "enemies/Enemy.h"

#include "engine/SceneObject.h"

namespace qm {

void EnemyDeath::Awake() { enemy.Reset(gameObject().GetComponentInParent<Enemy>()); }

void EnemyDeath::OnAnimationEvent(const std::string& name) {
    if (name != "Death") return;
    if (Enemy* e = enemy.Get()) e->DestroyEnemy();
}

}  // namespace qm
