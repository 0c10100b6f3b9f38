#include "scenes/IntroScene.h"

#include "ui/IntroController.h"
#include "ui/IntroEnd.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"
#include "engine/World.h"

namespace qm {
namespace {

SceneObject* Panel(World& world, SceneObject* parent, const char* name, float y, const char* text) {
    SceneObject* panel = world.CreateObject(name, parent);
    auto* rect = panel->AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, y};
    rect->sizeDelta = {620, 220};
    auto* image = panel->AddComponent<Image>();
    image->shape = ImageShape::RoundedRectangle;
    image->color = Color::Rgb(44, 52, 46);
    image->raycastTarget = false;
    SceneObject* textObject = world.CreateObject("Text", panel);
    textObject->AddComponent<UIRect>()->FillParent();
    textObject->AddComponent<Label>(text)->fontSize = 34;
    return panel;
}

}  // namespace

void BuildIntroScene(World& world) {
    SceneObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->orthographicSize = 8;

    SceneObject* intro = world.CreateObject("Intro");
    intro->AddComponent<Canvas>();
    SceneObject* background = world.CreateObject("Background", intro);
    background->AddComponent<UIRect>()->FillParent();
    background->AddComponent<Image>()->color = Color::Rgb(16, 18, 17);

    SceneObject* story = world.CreateObject("Story", intro);
    story->AddComponent<UIRect>()->FillParent();
    Panel(world, story, "Outbreak", 0.78f, "The city fell in a week.");
    Panel(world, story, "Walls", 0.55f, "We built a wall around what was left.");
    Panel(world, story, "Towers", 0.32f, "Now the towers must hold it.");

    SceneObject* skip = world.CreateObject("SkipButton", intro);
    auto* skipRect = skip->AddComponent<UIRect>();
    skipRect->anchorMin = skipRect->anchorMax = {0.85f, 0.06f};
    skipRect->sizeDelta = {180, 80};
    skip->AddComponent<Image>()->color = Color::Rgb(90, 90, 90);
    auto* button = skip->AddComponent<Button>();
    SceneObject* skipLabel = world.CreateObject("Label", skip);
    skipLabel->AddComponent<UIRect>()->FillParent();
    skipLabel->AddComponent<Label>("Skip");

    SceneObject* end = world.CreateObject("IntroEnd", intro);
    end->SetActive(false);

    auto* controller = intro->AddComponent<IntroController>();
    controller->introEnd = end;
    end->AddComponent<IntroEnd>()->controller = controller;
    Handle<IntroController> handle(controller);
    button->onClick.AddListener([handle] {
        if (handle) handle->SkipMap();
    });
}

}  // namespace qm
