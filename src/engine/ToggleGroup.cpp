/*
 * Enforces the rule of one toggle on among the members that join through Toggle::SetGroup. Members
 * are held as handles, so a toggle that is gone reads as null and is skipped until the next join
 * or leave removes it.
 */
#include "engine/ToggleGroup.h"

#include "engine/Toggle.h"

#include <algorithm>

namespace qm {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto all = Toggles();
    return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Handlers may destroy toggles (or this group): go by a copy of the handles.
    const std::vector<Handle<Toggle>> members = toggles_;
    // Forced, so the last toggle goes off even without allowSwitchOff.
    for (const auto& h : members)
        if (Toggle* t = h.Get()) t->Set(false, notify, true);
}

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& toggle, bool notify) {
    // Iterates over a copy, because a handler may make toggles join or leave meanwhile.
    const std::vector<Handle<Toggle>> members = toggles_;
    for (const auto& h : members)
        if (Toggle* t = h.Get(); t && t != &toggle && t->isOn()) t->Set(false, notify, true);
}

bool ToggleGroup::MaySwitchOff(const Toggle& toggle) const {
    if (allowSwitchOff) return true;
    // With A alone on, A must stay on; with A and B both on, either may go off.
    for (const Toggle* t : Toggles())
        if (t != &toggle && t->isOn()) return true;
    return false;
}

}  // namespace qm
