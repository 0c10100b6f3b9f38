/*
 * Builds a small scene that exercises the engine: a camera, a spinning square that hops, a crate
 * to drag, a still circle and a button on a canvas. The components run by themselves once the
 * world updates them. The builder also registers a callback that writes their current state into
 * the dump, so a run can be checked from outside.
 */
#include "scenes/DemoScene.h"

#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PointerHandler.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateDump.h"
#include "engine/UIRect.h"
#include "engine/World.h"

namespace qm {
namespace {

// Turns at a random speed chosen at start, while a routine moves it sideways about once a second
// and counts the moves.
class DemoSpinner : public ComponentOf<DemoSpinner> {
public:
    float speed = 0;
    int hops = 0;
    void Start() override {
        speed = GlobalRandom().Range(30.0f, 90.0f);
        StartRoutine(Hop());
    }
    // Scaled by the frame's time, so the speed is per second and does not depend on the frame
    // rate.
    void Update() override { gameObject().localRotation += speed * time().deltaTime; }

private:
    Routine Hop() {
        for (;;) {
            // The wait inside the endless loop hands control back to the engine; without it the
            // loop would never return. The first hop therefore comes after one second, not at
            // start.
            co_await WaitSeconds(1.0f);
            gameObject().localPosition.x = GlobalRandom().Range(-2.0f, 2.0f);
            ++hops;
        }
    }
};

// A crate the pointer drags over the ground, as towers will be.
class DemoCrate : public ComponentOf<DemoCrate>, public PointerHandler {
public:
    // Keeps the crate from jumping its centre to the pointer. Pressed at (-2.5, -3) with the crate
    // at (-3, -3), the offset is (-0.5, 0), and a drag to (1, 0) puts the crate at (0.5, 0).
    Vec2 grabOffset{};
    void OnPointerDown(const PointerEvent& e) override { grabOffset = gameObject().Position2D() - e.worldPosition; }
    void OnDrag(const PointerEvent& e) override { gameObject().SetPosition(e.worldPosition + grabOffset); }
};

}  // namespace

void BuildDemoScene(World& world, StateDump& dump) {
    SceneObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->orthographicSize = 8;

    SceneObject* field = world.CreateObject("Field");
    SceneObject* spinner = world.CreateObject("Spinner", field);
    auto* spin = spinner->AddComponent<DemoSpinner>();
    spinner->AddComponent<SpriteRenderer>(Sprite::Rectangle({1, 1}, Color::Rgb(230, 180, 40)));
    SceneObject* crate = world.CreateObject("Crate", field);
    crate->localPosition = {-3, -3, 0};
    crate->AddComponent<SpriteRenderer>(Sprite::RoundedRect({1.5f, 1.5f}, 0.2f, Color::Rgb(150, 100, 60)), 1);
    // Has the same size as the crate's sprite, so the two must be changed together.
    crate->AddComponent<BoxCollider2D>(Vec2{1.5f, 1.5f});
    crate->AddComponent<DemoCrate>();
    SceneObject* pad = world.CreateObject("Pad", field);
    pad->localPosition = {3, -3, 0};
    pad->AddComponent<SpriteRenderer>(Sprite::Circle(1, Color::Rgb(60, 160, 90)));

    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* button = world.CreateObject("StartButton", canvas);
    auto* rect = button->AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.1f};
    rect->sizeDelta = {320, 110};
    button->AddComponent<Image>()->color = Color::Rgb(60, 120, 220);
    auto* click = button->AddComponent<Button>();
    SceneObject* labelObject = world.CreateObject("Label", button);
    labelObject->AddComponent<UIRect>()->FillParent();
    auto* label = labelObject->AddComponent<Label>();
    label->SetText("Start");

    // The listener and the dump callback both outlive this function, so they share ownership of
    // the counter instead of referring to a local variable.
    auto taps = std::make_shared<int>(0);
    click->onClick.AddListener([taps] { ++*taps; });
    Handle<DemoSpinner> handle(spin);
    ObjectRef crateRef(crate);
    dump.Add([handle, crateRef, taps](nlohmann::ordered_json& state) {
        // The callback may run after the objects are gone, so it holds handles and not raw
        // pointers, and adds nothing once either is lost.
        if (!handle || !crateRef) return;
        state["demo"] = {{"hops", handle->hops},
                         {"x", handle->gameObject().localPosition.x},
                         {"rotation", handle->gameObject().localRotation},
                         {"taps", *taps},
                         {"crate", {crateRef->Position2D().x, crateRef->Position2D().y}}};
    });
}

}  // namespace qm
