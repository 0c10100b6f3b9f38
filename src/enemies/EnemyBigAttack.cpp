/*
 * Finds the EnemyBig above it on waking and hands it the two named events; other names are
 * ignored.
 */
#include "enemies/EnemyBigAttack.h"

#include "enemies/EnemyBig.h"

#include "engine/SceneObject.h"

namespace qm {

void EnemyBigAttack::Awake() { enemy.Reset(gameObject().GetComponentInParent<EnemyBig>()); }

void EnemyBigAttack::OnAnimationEvent(const std::string& name) {
    EnemyBig* big = enemy.Get();
    if (!big) return;
    if (name == "Attack") big->Attack();
    if (name == "AttackFinished") big->AttackFinished();
}

}  // namespace qm
