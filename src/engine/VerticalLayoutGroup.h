#pragma once
// Stacks the children top to bottom with `spacing` between them. The block of rows sits in the
// group by the vertical part of childAlignment; each row by the horizontal part, or stretched to the
// group's inner width with childControlWidth.

#include "engine/LayoutGroup.h"

namespace qm {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0;
    bool childControlWidth = true;

    void SetLayout() override;
    Vec2 PreferredSize() const override;
};

}  // namespace qm
