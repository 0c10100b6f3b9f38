#include "battle/Game.h"

#include "engine/World.h"

namespace qm {

Game* Game::instance = nullptr;

void Game::Awake() {
    // One controller per scene: a second one removes itself and the first keeps running.
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void Game::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace qm
