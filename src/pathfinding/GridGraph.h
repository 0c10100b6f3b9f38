#pragma once
// Walkable flags of a uniform grid over the play area, with connected-component labels.
// Cells are stored with a one-cell blocked border so that neighbour reads need no bounds checks.

#include <cstdint>
#include <vector>

#include "pathfinding/GridSettings.h"
#include "pathfinding/ObstacleSource.h"

namespace qm {

struct GridCell {
    int x = 0, y = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

class GridGraph {
public:
    explicit GridGraph(const GridSettings& settings = {});

    /// Changes extent or resolution; every cell becomes walkable until the next scan.
    void Configure(const GridSettings& settings);
    /// Rebuilds every flag from the obstacles the source reports now, then the component labels.
    void Scan(const ObstacleSource& source);

    const GridSettings& settings() const { return settings_; }
    int width() const { return settings_.width; }
    int height() const { return settings_.height; }
    float cellSize() const { return settings_.cellSize; }
    /// Counts scans, so that holders of paths can tell that the grid changed.
    uint32_t version() const { return version_; }

    bool IsInside(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width() && c.y < height(); }
    bool IsWalkable(GridCell c) const { return IsInside(c) && walkable_[Index(c)] != 0; }
    /// 0 for a blocked or outside cell; cells with the same non-zero label reach each other.
    int32_t ComponentOf(GridCell c) const { return IsInside(c) ? component_[Index(c)] : 0; }
    int walkableCount() const { return walkableCount_; }

    /// The cell holding a world point; may lie outside the grid.
    GridCell CellAt(PathVec world) const;
    PathVec CellCenter(GridCell c) const;
    /// Moves a world point onto the grid's area (cells on the rim stay inside).
    PathVec ClampToGrid(PathVec world) const;

    /// True when the straight segment crosses walkable cells only; passing exactly through a cell
    /// corner needs both side cells free, as a diagonal step does.
    bool LineOfSight(PathVec from, PathVec to) const;

    /// Nearest walkable cell to a world point (any component when component is 0). Returns false
    /// when there is none.
    bool NearestWalkable(PathVec world, int32_t component, GridCell& out) const;

    // Padded storage, for the searches.
    int stride() const { return stride_; }
    int Index(GridCell c) const { return (c.y + 1) * stride_ + (c.x + 1); }
    GridCell CellOf(int index) const { return {index % stride_ - 1, index / stride_ - 1}; }
    int paddedSize() const { return static_cast<int>(walkable_.size()); }
    const uint8_t* walkableData() const { return walkable_.data(); }
    const int32_t* componentData() const { return component_.data(); }
    /// Walkable cells as bits: row y (-1 .. height, the outer two empty) with bit x set when (x, y) is
    /// walkable, and the same per column. Bits beyond the grid are clear.
    const uint64_t* RowBits(int y) const { return rowBits_.data() + static_cast<size_t>(y + 1) * rowWords_; }
    const uint64_t* ColumnBits(int x) const { return columnBits_.data() + static_cast<size_t>(x + 1) * columnWords_; }
    int rowWords() const { return rowWords_; }
    int columnWords() const { return columnWords_; }

private:
    class Rasterizer;

    void ClearCells();
    void LabelComponents();
    void BuildBits();

    GridSettings settings_;
    PathVec origin_;  ///< world position of cell (0, 0)'s lower-left corner
    int stride_ = 0;
    std::vector<uint8_t> walkable_;
    std::vector<int32_t> component_;
    std::vector<int> floodStack_;
    int rowWords_ = 0, columnWords_ = 0;
    std::vector<uint64_t> rowBits_, columnBits_;
    int walkableCount_ = 0;
    uint32_t version_ = 0;
};

}  // namespace qm
