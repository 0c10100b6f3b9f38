/*
 * Tells the popup stack on the same object when to hold its queue, by asking the world's spawner
 * and tutorial afresh at each call.
 */
#include "ui/PopupTurns.h"

#include "battle/Game.h"
#include "enemies/EnemySpawner.h"
#include "ui/Tutorial.h"

#include "engine/PopupStack.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

bool PopupTurns::Busy(const World& world) {
    if (const EnemySpawner* spawner = world.Single<EnemySpawner>()) {
        if (spawner->waveActive) return true;
        // The wave's closing banner is read first.
        if (const SceneObject* cleared = spawner->waveClear.Get(); cleared && cleared->activeInHierarchy()) return true;
    }
    const Game* game = world.Single<Game>();
    const Tutorial* tutorial = game ? game->tutorial.Get() : nullptr;
    return tutorial && tutorial->curStep > 0;
}

void PopupTurns::Start() {
    // The callback holds a handle and tests it first, so once this component is gone it answers
    // false and holds nothing back.
    if (PopupStack* stack = gameObject().GetComponent<PopupStack>()) stack->holdQueue = [self = Handle<PopupTurns>(this)] { return self && Busy(self->world()); };
}

}  // namespace qm
