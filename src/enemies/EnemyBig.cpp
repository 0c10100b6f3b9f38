/*
 * Lands each blow on the wall through Game and sets the agent moving again when it ends.
 */
#include "enemies/EnemyBig.h"
#include "engine/World.h"

#include "battle/Game.h"

#include "pathfinding/PathAgent.h"

namespace qm {

void EnemyBig::Attack() {
    if (Game* game = world().Single<Game>()) game->DamageWall(attackStrength);
}

void EnemyBig::AttackFinished() {
    if (PathAgent* agent = ai.Get()) agent->SetCanMove(true);
}

}  // namespace qm
