#include "scenes/IntroScene.h"

#include "app/IntroController.h"
#include "app/IntroEnd.h"

#include "engine/Handle.h"
#include "engine/World.h"

namespace qm {

void BuildIntroScene(World& world) {
    world.CreateObject("Main Camera");
    SceneObject* intro = world.CreateObject("Intro");
    SceneObject* story = world.CreateObject("Story", intro);
    for (const char* panel : {"Outbreak", "Walls", "Towers"}) world.CreateObject(panel, story);
    world.CreateObject("SkipButton", intro);
    SceneObject* end = world.CreateObject("IntroEnd", intro);
    end->SetActive(false);
    auto* controller = intro->AddComponent<IntroController>();
    controller->introEnd = end;
    end->AddComponent<IntroEnd>()->controller = controller;
}

}  // namespace qm
