#pragma once
// The wall clock of this machine behind the engine's clock interface, for both front ends. Started
// at a chosen local moment (qm --clock, $QM_CLOCK) it goes on from there either by the real time of
// the frames, so a headless run (or a window on fixed frames), whose frames are 1/60 s each, sees
// the same times every run; or by the machine's steady clock, so a window that stalls or sits in
// the background loses none of the time its frames leave out.

#include "engine/WallClock.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace qm {

class LocalWallClock final : public WallClock {
public:
    static constexpr const char* kStartVariable = "QM_CLOCK";

    /// How a set clock goes on: by the frames' real seconds, or by the machine's steady clock.
    enum class Pace { Frames, Machine };

    /// Without `startTicks`, the machine's local clock.
    explicit LocalWallClock(std::optional<int64_t> startTicks = std::nullopt);

    int64_t LocalTicks() const override;
    void FrameElapsed(double realSeconds) override;

    /// Sets the clock to that local moment (ticks); it goes on from there at `pace`.
    void StartAt(int64_t localTicks, Pace pace = Pace::Frames);
    bool IsSet() const { return start_.has_value(); }

private:
    std::optional<int64_t> start_;
    Pace pace_ = Pace::Frames;
    double elapsedSeconds_ = 0;
    std::chrono::steady_clock::time_point steadyStart_;
};

}  // namespace qm
