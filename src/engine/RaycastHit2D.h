#pragma once
// The result of a ray query: empty (false) on a miss.

#include "engine/Math.h"

namespace qm {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};       ///< of the outline, facing the ray; the reverse of the ray for a start inside
    float distance = 0;  ///< from the origin; 0 when the origin lies inside the collider
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace qm
