#include "ui/PopupTurns.h"

#include "battle/Game.h"
#include "enemies/EnemySpawner.h"
#include "ui/Tutorial.h"

#include "engine/PopupStack.h"

namespace qm {

bool PopupTurns::Busy() {
    if (EnemySpawner::instance && EnemySpawner::instance->waveActive) return true;
    const Game* game = Game::instance;
    const Tutorial* tutorial = game ? game->tutorial.Get() : nullptr;
    return tutorial && tutorial->curStep > 0;
}

void PopupTurns::Start() {
    if (PopupStack* stack = gameObject().GetComponent<PopupStack>()) stack->holdQueue = [] { return Busy(); };
}

}  // namespace qm
