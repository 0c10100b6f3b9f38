#pragma once
// Receives the world-space shapes that block the grid during a scan.

#include <span>

#include "pathfinding/PathVec.h"

namespace qm {

class ObstacleSink {
public:
    virtual ~ObstacleSink() = default;
    /// A closed polygon, convex or concave, in world space (rotation and scale already applied).
    /// Two points form a segment and one point a dot; both still block what the margin reaches.
    virtual void AddPolygon(std::span<const PathVec> points) = 0;
    virtual void AddCircle(PathVec center, float radius) = 0;
};

}  // namespace qm
