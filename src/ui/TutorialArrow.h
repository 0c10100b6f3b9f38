#pragma once
// The tutorial's arrow on the canvas. Its child "TutorialArrow" is the drawn pointer.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class TutorialStep;

class TutorialArrow : public ComponentOf<TutorialArrow> {
public:
    ObjectRef target;
    const TutorialStep* step = nullptr;

    /// Remembers the step and finds the object its target names (none for an empty target).
    void SetTarget(const TutorialStep* newStep);
    /// The pointer child upright again.
    void ResetPointerRotation();
    /// Follows a target under the building container through the main camera.
    void Update() override;
};

}  // namespace qm
