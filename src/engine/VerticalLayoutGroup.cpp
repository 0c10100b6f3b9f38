/*
 * Measures the children as one column and then places them row by row, with y running down from
 * the group's top edge.
 */
#include "engine/VerticalLayoutGroup.h"

#include "engine/UIRect.h"

#include <algorithm>

namespace qm {

Vec2 VerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    float width = 0, height = 0;
    for (const UIRect* c : children) {
        const Vec2 size = c->Size();
        width = std::max(width, size.x);
        height += size.y;
    }
    // The test also keeps the unsigned size() - 1 from wrapping round when there are no children.
    if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
    return Vec2{width, height} + padding.Total();
}

void VerticalLayoutGroup::SetLayout() {
    const UIRect* own = rect();
    if (!own) return;
    const Vec2 area = own->Size();
    const Vec2 align = AlignmentFactor(childAlignment);
    const float innerWidth = area.x - padding.Total().x;
    // PreferredSize includes the padding, so the difference is free height: 300 against 200 with a
    // factor of 0.5 starts 50 below the top padding.
    float y = padding.top + (area.y - PreferredSize().y) * align.y;
    for (UIRect* c : LayoutChildren()) {
        // Read before PlaceFromTopLeft overwrites the anchors and sizeDelta it comes from.
        const Vec2 size = c->Size();
        const float width = childControlWidth ? innerWidth : size.x;
        const float x = padding.left + (innerWidth - width) * align.x;
        c->PlaceFromTopLeft({x, y}, {width, size.y});
        y += size.y + spacing;
    }
}

}  // namespace qm
