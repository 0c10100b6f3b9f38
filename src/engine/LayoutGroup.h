#pragma once
// Base of the containers that place their children: rows (VerticalLayoutGroup) and cells
// (GridLayoutGroup). They place the children that are active themselves and have a UIRect (not
// ignoring layout), in child order, pinning each to the group's top-left corner. The canvas lays its
// tree out every step; ForceRebuildLayout does it at once, for code that reads positions at once.

#include "engine/FieldTable.h"
#include "engine/Alignment.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace qm {

class UIRect;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr Vec2 Total() const { return {left + right, top + bottom}; }
};

class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    /// "padding" is written [left, right, top, bottom] and read by the scene's layout readers.
    template <typename V>
    static void Fields(V& v) {
        v.Enum("childAlignment", &LayoutGroup::childAlignment, kAlignments);
    }

    /// Places the children now.
    virtual void SetLayout() = 0;
    /// The size that holds every child with the padding; a ContentSizeFitter sizes the group to it.
    virtual Vec2 PreferredSize() const = 0;

    /// Lays out this group's subtree now (nested groups and fitters too).
    void ForceRebuildLayout();
    std::vector<UIRect*> LayoutChildren() const;
    UIRect* rect() const;
};

}  // namespace qm
