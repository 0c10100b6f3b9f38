/*
 * Keeps a toggle's state, its check mark and its group in step. Clicks and the public setters go
 * through Set, which can refuse a switch-off on the group's behalf, then updates the mark, the
 * group's other toggles and finally the listeners.
 */
#include "engine/Toggle.h"

#include "engine/SceneObject.h"
#include "engine/ToggleGroup.h"

namespace qm {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_.Reset(group);
    if (group) {
        group->Register(*this);
        // The newcomer wins: it stays on, and the others are switched off with notification.
        if (isOn_) group->TurnOthersOff(*this, true);
    }
}

void Toggle::Set(bool value, bool notify, bool force) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.Get();
    if (!value && g && !force && !g->MaySwitchOff(*this)) return;
    // Stored before any handler runs, so handlers of the other toggles already see the new state.
    isOn_ = value;
    ShowGraphic();
    if (value && g) {
        const Handle<Toggle> self(this);
        g->TurnOthersOff(*this, notify);
        if (!self) return;  // a handler of another toggle destroyed this one
    }
    // The handlers may destroy this toggle: nothing may follow the call.
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::ShowGraphic() {
    if (graphicPath.empty()) return;
    if (SceneObject* mark = gameObject().Find(graphicPath)) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace qm
