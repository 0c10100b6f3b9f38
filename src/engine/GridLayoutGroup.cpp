/*
 * Arranges the layout children in equal cells, filling each row before starting the next.
 * Measuring and placing derive columns, rows and block size in the same way, so the preferred size
 * matches what is laid out. A change to that arithmetic must be made in both.
 */
#include "engine/GridLayoutGroup.h"

#include "engine/UIRect.h"

#include <algorithm>
#include <cmath>

namespace qm {

int GridLayoutGroup::ColumnCount(int childCount) const {
    const int count = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up so that the rows suffice: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            return std::max(1, (childCount + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    const UIRect* own = rect();
    const float inner = (own ? own->Size().x : 0) - padding.Total().x;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return std::max(childCount, 1);
    // The last column has no gap after it, hence the extra spacing: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small addend keeps an exact fit from rounding down.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

Vec2 GridLayoutGroup::BlockSize(int columns, int rows) const {
    auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {span(columns, cellSize.x, spacing.x), span(rows, cellSize.y, spacing.y)};
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    const int columns = ColumnCount(n);
    const int rows = (n + columns - 1) / columns;
    // A single unfilled row is measured by its children, not by all its columns.
    return BlockSize(std::min(columns, n), rows) + padding.Total();
}

void GridLayoutGroup::SetLayout() {
    const UIRect* own = rect();
    if (!own) return;
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    const int columns = ColumnCount(n);
    const int rows = (n + columns - 1) / columns;
    const Vec2 block = BlockSize(std::min(columns, n), rows);
    const Vec2 free = own->Size() - padding.Total() - block;
    const Vec2 align = AlignmentFactor(childAlignment);
    const Vec2 origin{padding.left + free.x * align.x, padding.top + free.y * align.y};
    for (int i = 0; i < n; ++i) {
        const int column = i % columns, row = i / columns;
        children[i]->PlaceFromTopLeft(
            origin + Vec2{column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)}, cellSize);
    }
}

}  // namespace qm
