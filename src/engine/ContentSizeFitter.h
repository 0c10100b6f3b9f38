#pragma once
// Sizes its own rect to the preferred size of the layout group on the same object, on the axes
// asked for: a list that grows with its rows.

#include "engine/Component.h"

namespace qm {

class ContentSizeFitter final : public ComponentOf<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Nothing without a UIRect and a LayoutGroup beside it.
    void SetLayoutSize();
};

}  // namespace qm
