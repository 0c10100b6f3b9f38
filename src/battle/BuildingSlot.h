#pragma once
// One building position of the field. Its scene object (and with it its collider) is shown exactly
// while the slot is free, so a tap or a dragged tower can only find free slots.

#include "engine/FieldTable.h"
#include "battle/Direction.h"

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace qm {

class BuildingSlot : public ComponentOf<BuildingSlot>, public PointerHandler {
public:
    bool built = false;
    bool slotEnabled = true;
    int index = 0;
    Direction direction = Direction::Left;

    template <typename V>
    static void Fields(V& v) {
        v.Value("slotEnabled", &BuildingSlot::slotEnabled);
        v.Value("index", &BuildingSlot::index);
        v.Enum("direction", &BuildingSlot::direction, kDirections);
    }

    /// The slot's tap: places a new tower when the slot is enabled and free. Towers cost nothing.
    void BuyTower();
    void Build();
    void Free();

    void OnPointerClick(const PointerEvent&) override { BuyTower(); }
};

}  // namespace qm
