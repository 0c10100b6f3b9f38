#pragma once
// The side of the base a building slot lies on. A building on a Right slot is drawn mirrored.

#include <cstdint>

namespace qm {

enum class Direction : int32_t { Left = 0, Right = 1 };

}  // namespace qm
