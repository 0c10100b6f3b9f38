#include "engine/DropdownItem.h"

#include "engine/Dropdown.h"

namespace qm {

DropdownItem::DropdownItem(Dropdown& owner, int rowIndex) : index(rowIndex), dropdown_(&owner) {}

void DropdownItem::OnPointerClick(const PointerEvent&) {
    // Choosing may destroy this row (the list closes) or more: work from copies.
    const Handle<Dropdown> owner = dropdown_;
    const int chosen = index;
    if (!owner) return;
    if (chosen >= 0) owner->SetValue(chosen);
    if (owner) owner->Hide();
}

}  // namespace qm
