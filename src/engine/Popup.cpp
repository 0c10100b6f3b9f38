/*
 * Ties a popup's enabling and disabling to its world's stack; without a stack, both do nothing.
 */
#include "engine/Popup.h"

#include "engine/PopupStack.h"
#include "engine/SceneObject.h"

namespace qm {

SceneObject* Popup::Closer() const {
    if (closer.empty()) return nullptr;
    SceneObject* control = gameObject().Find(closer);
    // A control hidden through a parent counts as none.
    return control && control->activeInHierarchy() ? control : nullptr;
}

void Popup::OnEnable() {
    if (PopupStack* stack = PopupStack::Find(world())) stack->Join(*this);
}

void Popup::OnDisable() {
    if (PopupStack* stack = PopupStack::Find(world())) stack->Leave(*this);
}

}  // namespace qm
