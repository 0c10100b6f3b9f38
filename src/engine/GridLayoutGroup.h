#pragma once
// Places the children in cells of cellSize, row by row from the top-left. The number of columns is
// fixed (FixedColumnCount), follows from a fixed number of rows (FixedRowCount), or is as many as
// the group's inner width holds (Flexible, at least one). The block of cells sits in the group by
// childAlignment.

#include "engine/FieldTable.h"
#include "engine/LayoutGroup.h"

namespace qm {

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    static constexpr FieldChoices<Constraint, 3> kConstraints{{{"Flexible", Constraint::Flexible},
                                                               {"FixedColumnCount", Constraint::FixedColumnCount},
                                                               {"FixedRowCount", Constraint::FixedRowCount}}};

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    template <typename V>
    static void Fields(V& v) {
        LayoutGroup::Fields(v);
        v.Value("cellSize", &GridLayoutGroup::cellSize);
        v.Value("spacing", &GridLayoutGroup::spacing);
        v.Enum("constraint", &GridLayoutGroup::constraint, kConstraints);
        v.Value("constraintCount", &GridLayoutGroup::constraintCount);
    }

    /// Columns for this many children.
    int ColumnCount(int childCount) const;

    void SetLayout() override;
    Vec2 PreferredSize() const override;

private:
    Vec2 BlockSize(int columns, int rows) const;
};

}  // namespace qm
