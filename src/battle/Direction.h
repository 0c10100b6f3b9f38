#pragma once
// The side of the base a building slot lies on. A building on a Right slot is drawn mirrored.

#include "engine/FieldTable.h"
#include <cstdint>

namespace qm {

enum class Direction : int32_t { Left = 0, Right = 1 };
inline constexpr FieldChoices<Direction, 2> kDirections{{{"Left", Direction::Left}, {"Right", Direction::Right}}};

}  // namespace qm
