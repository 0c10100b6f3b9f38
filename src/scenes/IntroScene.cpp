/*
 * Builds the intro in code rather than from a scene file: a camera, then a canvas with the
 * background, three story cards, the skip button and an end marker that starts inactive. Every
 * visible text goes through Translate, with the English line as its key. The controller and the
 * end marker point at each other, so both objects exist before either pointer is set. The skip
 * button reaches the controller through a handle.
 */
#include "scenes/IntroScene.h"

#include "app/IntroController.h"
#include "app/IntroEnd.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"
#include "engine/World.h"
#include "ui/Localization.h"
#include "ui/Translator.h"

namespace qm {
namespace {

// Shown in the player's language, and again when it changes.
void Translate(SceneObject& object, const char* key) {
    // Callers add the Label to the object first and pass the same English string here that they
    // gave to the label.
    auto* translator = object.AddComponent<Translator>();
    translator->textValue = key;
    translator->UpdateText();  // it was enabled before it had its text
}

// The height y is a fraction of the parent's: the three cards sit at 0.78, 0.55 and 0.32, evenly
// spaced by 0.23. The text is used twice, as the label's first content and as the translation key.
SceneObject* Panel(World& world, SceneObject* parent, const char* name, float y, const char* picture, const char* text) {
    SceneObject* panel = world.CreateObject(name, parent);
    auto* rect = panel->AddComponent<UIRect>();
    // Both anchors are the same point, so the card does not stretch with the screen and sizeDelta
    // is its full size.
    rect->anchorMin = rect->anchorMax = {0.5f, y};
    rect->sizeDelta = {620, 220};
    auto* image = panel->AddComponent<Image>();
    image->shape = ImageShape::RoundedRectangle;
    image->color = Color::Rgb(44, 52, 46);
    image->raycastTarget = false;
    // The card's picture on its left, the line beside it.
    SceneObject* pictureObject = world.CreateObject("Picture", panel);
    auto* pictureRect = pictureObject->AddComponent<UIRect>();
    pictureRect->anchorMin = pictureRect->anchorMax = {0, 0.5f};
    pictureRect->pivot = {0, 0.5f};
    // The left edge is pinned 14 units into the card. With a height of 192 in 220 there are also
    // 14 units above and below, and the picture ends at 14 + 192 = 206, short of the text at 220.
    pictureRect->anchoredPosition = {14, 0};
    pictureRect->sizeDelta = {192, 192};
    auto* pictureImage = pictureObject->AddComponent<Image>();
    pictureImage->sprite = picture;
    pictureImage->raycastTarget = false;
    SceneObject* textObject = world.CreateObject("Text", panel);
    auto* textRect = textObject->AddComponent<UIRect>();
    textRect->FillParent();
    textRect->sizeDelta = {-236, -20};  // 220 units free on the left, 16 on the right
    // The width taken off, 236, is split into 118 on each side; moving the rectangle by 102 makes
    // that 118 + 102 = 220 on the left and 118 - 102 = 16 on the right. The text gets 620 - 236 =
    // 384 by 220 - 20 = 200 units.
    textRect->anchoredPosition = {102, 0};
    auto* label = textObject->AddComponent<Label>(text);
    label->fontSize = 34;
    label->wordWrap = true;
    Translate(*textObject, text);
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
    Panel(world, story, "Outbreak", 0.78f, "intro/outbreak", TrNoop("The city fell in a week."));
    Panel(world, story, "Walls", 0.55f, "intro/walls", TrNoop("We built a wall around what was left."));
    Panel(world, story, "Towers", 0.32f, "intro/towers", TrNoop("Now the towers must hold it."));

    SceneObject* skip = world.CreateObject("SkipButton", intro);
    auto* skipRect = skip->AddComponent<UIRect>();
    skipRect->anchorMin = skipRect->anchorMax = {0.85f, 0.06f};
    skipRect->sizeDelta = {180, 80};
    // Unlike the cards' images, this one keeps its default raycastTarget, as the button needs
    // something that presses can hit.
    skip->AddComponent<Image>()->color = Color::Rgb(90, 90, 90);
    auto* button = skip->AddComponent<Button>();
    SceneObject* skipLabel = world.CreateObject("Label", skip);
    skipLabel->AddComponent<UIRect>()->FillParent();
    skipLabel->AddComponent<Label>("Skip");
    Translate(*skipLabel, TrNoop("Skip"));

    SceneObject* end = world.CreateObject("IntroEnd", intro);
    // Switched off before IntroEnd is added below, so that component is never attached to an
    // active object.
    end->SetActive(false);

    auto* controller = intro->AddComponent<IntroController>();
    controller->introEnd = end;
    end->AddComponent<IntroEnd>()->controller = controller;
    // The listener keeps a handle instead of the bare pointer, so a click after the controller is
    // gone does nothing.
    Handle<IntroController> handle(controller);
    button->onClick.AddListener([handle] {
        if (handle) handle->SkipMap();
    });
}

}  // namespace qm
