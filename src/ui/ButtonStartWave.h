#pragma once
// A control of the wave start area: once the battle is set up, each time it is shown the tutorial
// looks for its next step (the step that asks for a wave start). It acts when shown, not when
// pressed: a press starts the wave at once, before a step scheduled then could exist to be finished.

#include "engine/Component.h"

namespace qm {

class ButtonStartWave : public ComponentOf<ButtonStartWave> {
public:
    void OnEnable() override { CheckForNextTutorialStep(); }
    void CheckForNextTutorialStep();
};

}  // namespace qm
