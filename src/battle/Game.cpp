#include "battle/Game.h"

#include "engine/Label.h"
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
    // The run time's speed outlives a scene reload; a new battle starts at the speed it shows.
    world().time().timeScale = static_cast<float>(timeScale);
}

void Game::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Game::ChangeTimeScale() {
    timeScale = timeScale >= 32 ? 1 : timeScale * 2;
    world().time().timeScale = static_cast<float>(timeScale);
    if (textTime) textTime->SetText(std::to_string(timeScale));
}

}  // namespace qm
