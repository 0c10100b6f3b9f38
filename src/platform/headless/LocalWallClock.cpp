/*
 * Reports local time in ticks: the machine's own clock until a start is set, then that start plus
 * the time that has passed since. FrameElapsed adds up frame time for one pace and the steady
 * clock measures the other; StartAt resets both, so setting the clock again carries no old time
 * over.
 */
#include "platform/headless/LocalWallClock.h"

#include "app/LocalClock.h"

#include <chrono>
#include <cmath>

namespace qm {

LocalWallClock::LocalWallClock(std::optional<int64_t> startTicks) {
    if (startTicks) StartAt(*startTicks);
}

int64_t LocalWallClock::LocalTicks() const {
    if (!start_) return qm::LocalTicks(std::chrono::system_clock::now());
    if (pace_ == Pace::Machine) {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
        const auto elapsed = std::chrono::steady_clock::now() - steadyStart_;
        return *start_ + std::chrono::duration_cast<Ticks>(elapsed).count();
    }
    // Rounding the whole sum here, not each frame, keeps 1/60 s steps from piling up tick errors.
    return *start_ + static_cast<int64_t>(std::llround(elapsedSeconds_ * static_cast<double>(kTicksPerSecond)));
}

void LocalWallClock::FrameElapsed(double realSeconds) {
    // A frame never runs backwards; a broken delta leaves the clock where it is.
    if (start_ && pace_ == Pace::Frames && realSeconds > 0 && std::isfinite(realSeconds))
        elapsedSeconds_ += realSeconds;
}

void LocalWallClock::StartAt(int64_t localTicks, Pace pace) {
    start_ = localTicks;
    pace_ = pace;
    elapsedSeconds_ = 0;
    steadyStart_ = std::chrono::steady_clock::now();
}

}  // namespace qm
