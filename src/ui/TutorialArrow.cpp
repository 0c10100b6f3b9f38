/*
 * Holds the tutorial arrow's step and the object it names, and moves the arrow over that object's
 * field position for building targets. Update has nothing to follow until SetTarget has found an
 * object.
 */
#include "ui/TutorialArrow.h"

#include "battle/Game.h"
#include "ui/TutorialStep.h"

#include "engine/Camera.h"
#include "engine/Letterbox.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"
#include "engine/World.h"

namespace qm {

void TutorialArrow::SetTarget(const TutorialStep* newStep) {
    // Only the pointer is kept, so the record must outlive its use here.
    step = newStep;
    target.Reset();
    if (step && !step->target.empty())
        if (SceneObject* found = world().FindByName(step->target)) target.Reset(found);
}

void TutorialArrow::ResetPointerRotation() {
    for (SceneObject* child : gameObject().Children())
        if (child->name == "TutorialArrow") child->SetLocalRotation(0);
}

void TutorialArrow::Update() {
    // A step whose target text lacks "Game/Buildings", such as "Crafter", is not followed here.
    if (!step || step->target.find("Game/Buildings") == std::string::npos || !target) return;
    const Game* game = world().Single<Game>();
    const Camera* camera = game ? game->mainCamera.Get() : nullptr;
    UIRect* rect = gameObject().GetComponent<UIRect>();
    if (!camera || !rect) return;
    const Vec2 screen = camera->WorldToScreenPoint(target->Position2D());
    rect->SetWorldPosition(Letterbox(Camera::ScreenSize(world())).ScreenToCanvas(screen));
}

}  // namespace qm
