#pragma once
// A row of an open Dropdown list, or (index -1) the blocker around it: a click chooses the row's
// option and closes the list, or just closes it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/PointerHandler.h"

namespace qm {

class Dropdown;

class DropdownItem : public ComponentOf<DropdownItem>, public PointerHandler {
public:
    DropdownItem() = default;
    DropdownItem(Dropdown& owner, int rowIndex);
    /// A copy belongs to no list.
    DropdownItem(const DropdownItem& other) : ComponentOf(other), PointerHandler(other), index(other.index) {}

    int index = -1;
    Dropdown* dropdown() const { return dropdown_.Get(); }

    void OnPointerClick(const PointerEvent&) override;

private:
    Handle<Dropdown> dropdown_;
};

}  // namespace qm
