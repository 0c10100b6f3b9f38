#pragma once
// Game clock of one world. Scaled time follows timeScale; real time ignores it.

#include <cstdint>

namespace qm {

struct Time {
    float deltaTime = 0;          ///< scaled seconds of the current step
    float unscaledDeltaTime = 0;  ///< real seconds of the current step
    float timeScale = 1;
    /// The player's pause: scaled time stands still whatever timeScale says, real time goes on (so
    /// the pause screen, menus and sound keep working).
    bool paused = false;
    double time = 0;              ///< scaled seconds since the world started
    double unscaledTime = 0;      ///< real seconds since the world started
    uint64_t frameCount = 0;      ///< simulation steps run so far

    /// No step's scaled delta exceeds this: at high speeds a frame is split into sub-steps.
    static constexpr float kMaxStepDelta = 2.0f / 60.0f;
};

}  // namespace qm
