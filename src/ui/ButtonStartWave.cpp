#include "ui/ButtonStartWave.h"
#include "engine/World.h"

#include "battle/Game.h"

namespace qm {

void ButtonStartWave::CheckForNextTutorialStep() {
    // Shown while the scene is built, before the set-up has scheduled anything: not a trigger.
    Game* game = world().Single<Game>();
    if (game && game->gameLoaded) game->CheckForNextTutorialStep(false, 0.1f);
}

}  // namespace qm
