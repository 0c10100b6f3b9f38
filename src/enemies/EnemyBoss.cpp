/*
 * Counts the boss's blows and, past the drawn limit, sends it roaming while a timed routine waits
 * to renew the count and turn it back to the wall.
 */
#include "enemies/EnemyBoss.h"
#include "engine/World.h"

#include "battle/Game.h"

#include "engine/Animator.h"
#include "engine/Random.h"
#include "pathfinding/PathAgent.h"

namespace qm {

int EnemyBoss::DrawMaxAttacks() { return GlobalRandom().Range(3, 7) * 2; }

void EnemyBoss::Awake() {
    Enemy::Awake();
    maxAttacks = DrawMaxAttacks();
}

void EnemyBoss::Attack() {
    if (Game* game = world().Single<Game>()) game->DamageWall(attackStrength);
    ++attackCount;
}

void EnemyBoss::AttackFinished() {
    if (PathAgent* agent = ai.Get()) agent->SetCanMove(true);
    CheckBehaviour();
}

void EnemyBoss::CheckBehaviour() {
    // With a limit of 6 the boss leaves after its seventh blow.
    if (attackCount <= maxAttacks) return;
    if (Animator* a = anim.Get()) a->SetBool("AtTarget", false);
    if (PathAgent* agent = ai.Get()) agent->SetCanMove(true);
    FindNewTarget(false);
    StartRoutine(AttackWall());
}

Routine EnemyBoss::AttackWall() {
    co_await WaitSeconds(GlobalRandom().Range(8.0f, 15.0f));
    attackCount = 0;
    maxAttacks = DrawMaxAttacks();
    // A boss killed during the pause must not get a new destination.
    if (!isDeleting) FindNewTarget(true);
}

}  // namespace qm
