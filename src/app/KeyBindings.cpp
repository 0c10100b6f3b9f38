/*
 * Translates a key name into an action on the screen. Space, t and escape find a control in the
 * world and tap it through the pointer router, while home calls the main camera's pan and zoom
 * component directly.
 */
#include "app/KeyBindings.h"

#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/PointerRouter.h"
#include "engine/Popup.h"
#include "engine/PopupStack.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {
namespace {

// These must match the object names in the game scene: with no object at the path, the key still
// counts as bound but does nothing.
constexpr const char* kStartWave = "Canvas/HUD/ButtonSpawn";
constexpr const char* kSpeed = "Canvas/HUD/BottomBar/ButtonSpeed";

}  // namespace

bool KeyBindings::Press(const std::string& key) {
    if (key == "space") {
        TapPath(kStartWave);
    } else if (key == "t") {
        TapPath(kSpeed);
    } else if (key == "escape") {
        CloseTopPopup();
    } else if (key == "home") {
        ResetView();
    } else {
        return false;
    }
    return true;
}

void KeyBindings::TapPath(const std::string& path) {
    SceneObject* control = world_.FindByPath(path);
    if (!control || !control->activeInHierarchy()) return;
    if (const auto at = pointer_.TapPointOf(*control)) pointer_.Tap(*at);
}

void KeyBindings::ResetView() {
    // What a double click on empty ground does.
    const Camera* camera = Camera::Main(world_);
    if (auto* control = camera ? camera->gameObject().GetComponent<CameraPanZoom>() : nullptr)
        if (control->isActiveAndEnabled()) control->ResetView();
}

void KeyBindings::CloseTopPopup() {
    const PopupStack* stack = PopupStack::Find(world_);
    const Popup* top = stack ? stack->Top() : nullptr;
    // With no open popup, no closer or no point to tap, the key is ignored.
    if (SceneObject* close = top ? top->Closer() : nullptr)
        if (const auto at = pointer_.TapPointOf(*close)) pointer_.Tap(*at);
}

}  // namespace qm
