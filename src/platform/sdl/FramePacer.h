#pragma once
// Measures real frame time and sleeps to hold a target rate when the renderer does not wait for the
// display itself.

#include <cstdint>

namespace qm {

class FramePacer {
public:
    /// A frame longer than this (a dragged window, a debugger stop) counts as this long, so the game
    /// does not jump ahead by seconds.
    static constexpr double kMaxDelta = 1.0 / 3.0;

    FramePacer();
    /// Zero or negative: no pacing (run as fast as presenting allows).
    void SetTargetRate(int framesPerSecond) { targetRate_ = framesPerSecond; }
    /// Real seconds since the previous call, clamped to kMaxDelta; 0 on the first call.
    double Tick();
    /// Sleeps until the next frame is due.
    void Wait();

private:
    static double Now();
    double last_ = -1;
    double nextDue_ = 0;
    int targetRate_ = 60;
};

}  // namespace qm
