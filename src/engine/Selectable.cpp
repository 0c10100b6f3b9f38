/*
 * Keeps a control's graphic tinted to match its interactable and pressed flags: a change stores
 * the flag first, then writes the resulting colour to a graphic looked up afresh each time.
 */
#include "engine/Selectable.h"

#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"

namespace qm {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    ApplyTint();
}

UIGraphic* Selectable::targetGraphic() const {
    const SceneObject* holder =
        targetGraphicPath.empty() ? &gameObject() : gameObject().Find(targetGraphicPath);
    return holder ? holder->GetComponent<UIGraphic>() : nullptr;
}

Color Selectable::StateColor() const {
    // Not interactable wins over pressed, so a press held on such a control still shows the
    // disabled colour.
    if (!interactable_) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::ApplyTint() {
    if (UIGraphic* g = targetGraphic()) g->tint = StateColor();
}

void Selectable::OnDisable() {
    // The release of a press may never reach a disabled control.
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

}  // namespace qm
