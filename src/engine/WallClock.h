#pragma once
// The device's wall clock: the local date and time as the player's phone shows them. Rules that
// follow the calendar (the daily reward) read the time here and nowhere else, so that a run can be
// started at a chosen moment and a day can be reproduced.

#include <cstdint>

namespace qm {

class WallClock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    virtual ~WallClock() = default;

    /// The local date and time now, in 100-nanosecond ticks since 0001-01-01 00:00:00 (the unit of
    /// the saved dates).
    virtual int64_t LocalTicks() const = 0;
    /// The real seconds of one frame, from the frame loop. A clock set to a moment goes on by these,
    /// so a headless run replays the same times; the machine's own clock ignores them.
    virtual void FrameElapsed(double realSeconds) = 0;
};

}  // namespace qm
