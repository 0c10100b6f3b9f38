#pragma once
// On the wall health panel: each time the panel is shown, the wall's tutorial step follows 2 s later
// unless it is done.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace qm {

class WallHealth : public ComponentOf<WallHealth> {
public:
    static constexpr int kStep = 8;

    void OnEnable() override;
    Routine StartTutorial(float timeToWait, int step);
};

}  // namespace qm
