/*
 * Without a battle Game the answer is false, so nothing is held back.
 */
#include "services/AdHooks.h"

#include "battle/Game.h"

namespace qm {

bool AdHooks::TutorialRunning() { return Game::instance && Game::instance->tutorialMode; }

}  // namespace qm
