#pragma once
// Keeps at most one of its toggles on. Without allowSwitchOff the toggle that is on cannot be
// switched off by itself: another one must be switched on.

#include "engine/Handle.h"

#include <vector>

namespace qm {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    ToggleGroup() = default;
    /// A copy starts without members: they join it from their own copies.
    ToggleGroup(const ToggleGroup& other) : ComponentOf(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    /// `toggle` has just been switched on: the others go off.
    void TurnOthersOff(const Toggle& toggle, bool notify);
    /// `toggle` may be switched off.
    bool MaySwitchOff(const Toggle& toggle) const;

    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace qm
