/*
 * Finds the EnemyBoss above it on waking and hands it the two named events; other names are
 * ignored.
 */
#include "enemies/EnemyBossAttack.h"

#include "enemies/EnemyBoss.h"

#include "engine/SceneObject.h"

namespace qm {

void EnemyBossAttack::Awake() { enemy.Reset(gameObject().GetComponentInParent<EnemyBoss>()); }

void EnemyBossAttack::OnAnimationEvent(const std::string& name) {
    EnemyBoss* boss = enemy.Get();
    if (!boss) return;
    if (name == "Attack") boss->Attack();
    if (name == "AttackFinished") boss->AttackFinished();
}

}  // namespace qm
