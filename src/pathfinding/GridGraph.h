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
    /// Where a straight run from the walkable cell (x, y) stops in each direction: the first cell that is
    /// blocked or has a forced neighbour (a side cell that opens right after a blocked one), as the
    /// jump-point search sees it. Coordinates along the run; -1 or the grid size for the rim.
    int StopEast(int x, int y) const { return stops_[0][Flat(x, y)]; }
    int StopWest(int x, int y) const { return stops_[1][Flat(x, y)]; }
    int StopNorth(int x, int y) const { return stops_[2][Flat(x, y)]; }
    int StopSouth(int x, int y) const { return stops_[3][Flat(x, y)]; }

private:
    class Rasterizer;

    void ClearCells();
    void LabelComponents();
    void BuildStops();
    size_t Flat(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x); }

    GridSettings settings_;
    PathVec origin_;  ///< world position of cell (0, 0)'s lower-left corner
    int stride_ = 0;
    std::vector<uint8_t> walkable_;
    std::vector<int32_t> component_;
    struct Run {
        int y, x0, x1;  ///< cells [x0, x1) of row y
        int parent;
        int32_t label;
    };
    std::vector<Run> runs_;
    std::vector<int16_t> columnNext_;
    std::vector<int16_t> stops_[4];  ///< east, west, north, south
    int walkableCount_ = 0;
    uint32_t version_ = 0;
};

}  // namespace qm
