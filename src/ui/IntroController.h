#pragma once
// The intro shown on a first start: a short story that ends in the game scene, with a skip button.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class IntroController : public ComponentOf<IntroController> {
public:
    /// Seconds of game time the intro runs before its end marker shows.
    float introLength = 12;
    /// The IntroEnd marker, inactive until the intro has run its course.
    ObjectRef introEnd;

    void Start() override;
    /// The skip button.
    void SkipMap();
    /// Marks the intro as seen and moves on to the game scene; only the first call counts.
    void LoadMap();
    bool leaving() const { return leaving_; }

private:
    Routine PlayIntro();
    bool leaving_ = false;
};

}  // namespace qm
