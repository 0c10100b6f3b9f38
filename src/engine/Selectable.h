#pragma once
// Base of the UI controls that take presses (Button, Toggle, Dropdown): the interactable switch and
// the tint of the control's graphic for its state (normal, pressed, disabled).
//
// A control that is not interactable still takes presses (nothing behind it receives them) but does
// not act on them.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

#include <string>

namespace qm {

class UIGraphic;

class Selectable : public Component, public PointerHandler {
public:
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Child path of the graphic to tint; empty: the graphic on this object.
    std::string targetGraphicPath;

    template <typename V>
    static void Fields(V& v) {
        v.Value("normalColor", &Selectable::normalColor);
        v.Value("pressedColor", &Selectable::pressedColor);
        v.Value("disabledColor", &Selectable::disabledColor);
        v.Value("targetGraphicPath", &Selectable::targetGraphicPath);
        v.Value("interactable", &Selectable::interactable_, &Selectable::SetInteractable);
    }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Interactable, and active and enabled.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    /// Held down by the pointer now.
    bool isPressed() const { return pressed_; }
    UIGraphic* targetGraphic() const;
    /// The tint the state calls for.
    Color StateColor() const;

    void Awake() override { ApplyTint(); }
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

protected:
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace qm
