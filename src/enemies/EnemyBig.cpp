/*
 * Passes a big zombie's blows on to the wall and releases its agent after each one.
 */
#include "enemies/EnemyBig.h"

#include "battle/Game.h"

#include "pathfinding/PathAgent.h"

namespace qm {

void EnemyBig::Attack() {
    if (Game* game = Game::instance) game->DamageWall(attackStrength);
}

void EnemyBig::AttackFinished() {
    if (PathAgent* agent = ai.Get()) agent->SetCanMove(true);
}

}  // namespace qm
