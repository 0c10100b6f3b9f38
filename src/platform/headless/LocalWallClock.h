#pragma once
// The wall clock of this machine behind the engine's clock interface, for both front ends. Started
// at a chosen local moment (qm --clock, $QM_CLOCK) it goes on from there by the real time of the
// frames, so a headless run, whose frames are 1/60 s each, sees the same times every run.

#include "engine/WallClock.h"

#include <cstdint>
#include <optional>

namespace qm {

class LocalWallClock final : public WallClock {
public:
    static constexpr const char* kStartVariable = "QM_CLOCK";

    /// Without `startTicks`, the machine's local clock.
    explicit LocalWallClock(std::optional<int64_t> startTicks = std::nullopt);

    int64_t LocalTicks() const override;
    void FrameElapsed(double realSeconds) override;

    /// Sets the clock to that local moment (ticks); it goes on from there with the frames.
    void StartAt(int64_t localTicks);
    bool IsSet() const { return start_.has_value(); }

private:
    std::optional<int64_t> start_;
    double elapsedSeconds_ = 0;
};

}  // namespace qm
