#pragma once
// Stacks the children top to bottom with `spacing` between them. The block of rows sits in the
// group by the vertical part of childAlignment; each row by the horizontal part, or stretched to the
// group's inner width with childControlWidth.

#include "engine/FieldTable.h"
#include "engine/LayoutGroup.h"

namespace qm {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0;
    bool childControlWidth = true;

    template <typename V>
    static void Fields(V& v) {
        LayoutGroup::Fields(v);
        v.Value("spacing", &VerticalLayoutGroup::spacing);
        v.Value("childControlWidth", &VerticalLayoutGroup::childControlWidth);
    }

    void SetLayout() override;
    Vec2 PreferredSize() const override;
};

}  // namespace qm
