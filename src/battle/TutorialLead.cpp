/*
 * Reaches the tutorial and the camera control through the world's Game, so callers need no handle
 * to either; without a Game the lookup gives null and the drag switch does nothing.
 */
#include "battle/TutorialLead.h"

#include "battle/Game.h"
#include "engine/CameraPanZoom.h"
#include "engine/World.h"

namespace qm {

TutorialLead* TutorialLead::Running(const World& world) {
    Game* game = world.Single<Game>();
    return game && game->tutorialMode ? game->tutorial.Get() : nullptr;
}

void TutorialLead::SetCameraDrag(const World& world, bool on) {
    Game* game = world.Single<Game>();
    SceneObject* control = game ? game->cameraControl.Get() : nullptr;
    if (CameraPanZoom* pan = control ? control->GetComponent<CameraPanZoom>() : nullptr)
        pan->dragEnabled = on;
}

}  // namespace qm
