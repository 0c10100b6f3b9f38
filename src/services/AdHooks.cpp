/*
 * Reads tutorial mode from the world's Game; without one, it answers false.
 */
#include "services/AdHooks.h"
#include "engine/World.h"

#include "battle/Game.h"

namespace qm {

bool AdHooks::TutorialRunning(World& world) { return world.Single<Game>() && world.Single<Game>()->tutorialMode; }

}  // namespace qm
