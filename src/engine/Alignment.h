#pragma once
// Where content sits inside a rect: text in a label, children in a layout group.

#include "engine/FieldTable.h"
#include "engine/Math.h"

namespace qm {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline constexpr FieldChoices<Alignment, 9> kAlignments{{{"UpperLeft", Alignment::UpperLeft},
                                                       {"UpperCenter", Alignment::UpperCenter},
                                                       {"UpperRight", Alignment::UpperRight},
                                                       {"MiddleLeft", Alignment::MiddleLeft},
                                                       {"MiddleCenter", Alignment::MiddleCenter},
                                                       {"MiddleRight", Alignment::MiddleRight},
                                                       {"LowerLeft", Alignment::LowerLeft},
                                                       {"LowerCenter", Alignment::LowerCenter},
                                                       {"LowerRight", Alignment::LowerRight}}};

/// x: 0 left, 0.5 centre, 1 right. y: 0 upper, 0.5 middle, 1 lower (measured downwards, as rows run).
constexpr Vec2 AlignmentFactor(Alignment alignment) {
    const int i = static_cast<int>(alignment);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace qm
