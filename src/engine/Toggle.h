#pragma once
// An on/off switch. A click flips it while it is interactable; every change calls onValueChanged
// with the new state. Its check mark (the child at graphicPath) is shown exactly while it is on.
// In a ToggleGroup at most one toggle is on.

#include "engine/FieldTable.h"
#include "engine/Handle.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

#include <string>

namespace qm {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable> {
public:
    Toggle() = default;
    /// A copy belongs to no group: the template's group is not the copy's.
    Toggle(const Toggle& other) : ComponentOf(other) { CopyFields(*this, other); }

    UIEvent<bool> onValueChanged;
    std::string graphicPath = "Checkmark";

    template <typename V>
    static void Fields(V& v) {
        Selectable::Fields(v);
        v.Value("graphicPath", &Toggle::graphicPath);
        v.Value("isOn", &Toggle::isOn_, &Toggle::SetIsOnWithoutNotify);
    }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.Get(); }
    /// Joins the group (nullptr: leaves it). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEvent&) override;

private:
    friend class ToggleGroup;
    /// `force`: switch off even the group's last toggle that is on.
    void Set(bool value, bool notify, bool force = false);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace qm
