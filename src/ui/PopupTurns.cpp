#include "ui/PopupTurns.h"

#include "battle/Game.h"
#include "enemies/EnemySpawner.h"
#include "ui/Tutorial.h"

#include "engine/PopupStack.h"
#include "engine/SceneObject.h"

namespace qm {

bool PopupTurns::Busy() {
    if (const EnemySpawner* spawner = EnemySpawner::instance) {
        if (spawner->waveActive) return true;
        // The wave's closing banner is read first.
        if (const SceneObject* cleared = spawner->waveClear.Get(); cleared && cleared->activeInHierarchy()) return true;
    }
    const Game* game = Game::instance;
    const Tutorial* tutorial = game ? game->tutorial.Get() : nullptr;
    return tutorial && tutorial->curStep > 0;
}

void PopupTurns::Start() {
    if (PopupStack* stack = gameObject().GetComponent<PopupStack>()) stack->holdQueue = [] { return Busy(); };
}

}  // namespace qm
