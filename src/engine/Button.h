#pragma once
// A push button: a click (press and release over it, no drag) calls the onClick handlers while it
// is interactable.

#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace qm {

class Button : public ComponentOf<Button, Selectable> {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override {
        // The handlers may destroy this button (a scene load): nothing may follow the call.
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace qm
