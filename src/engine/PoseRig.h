#pragma once
// The parts of a figure drawn from pieces (a body, a head, arms, legs) with the transforms they rest
// at, and poses set relative to that rest: what the zombie's and the worker's posers share. Purely
// visual; a part that is missing is skipped.

#include "engine/Handle.h"
#include "engine/Math.h"

#include <cstddef>
#include <vector>

namespace qm {

class SceneObject;

class PoseRig {
public:
    /// Remembers `part` (may be null) and its transform now as its rest, as part number `index`.
    void Bind(std::size_t index, SceneObject* part);
    /// The part at `index` while it lives, else null.
    SceneObject* Part(std::size_t index) const;
    const Vec3& RestPosition(std::size_t index) const { return parts_.at(index).position; }

    /// Puts the part's position and rotation back to rest; with `scale`, its scale too.
    void Reset(std::size_t index, bool scale = false);
    /// Offset and rotation from rest, both mirrored by `facing` (+1 right, -1 left).
    void Pose(std::size_t index, Vec2 offset, float rotation, float facing = 1);
    /// The rest scale times `scale` (depth unchanged).
    void Scale(std::size_t index, Vec2 scale);

private:
    struct Rest {
        ObjectRef object;
        Vec3 position{};
        float rotation = 0;
        Vec3 scale{1, 1, 1};
    };
    std::vector<Rest> parts_;
};

}  // namespace qm
