#pragma once
// World-space point of the path-finder: the engine's vector.

#include "engine/Math.h"

namespace qm {

using PathVec = Vec2;

}  // namespace qm
