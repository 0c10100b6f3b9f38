/*
 * Sets the main camera's viewport to 0, 0, 1, 1, and does nothing without a Game or camera.
 */
#include "ui/NotchSupport.h"
#include "engine/World.h"

#include "battle/Game.h"

#include "engine/Camera.h"

namespace qm {

void NotchSupport::FixViewPort() {
    Game* game = world().Single<Game>();
    Camera* camera = game ? game->mainCamera.Get() : nullptr;
    if (camera) camera->rect = Camera::ViewportRect{0, 0, 1, 1};
}

}  // namespace qm
