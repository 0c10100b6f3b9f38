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
    return *start_ + static_cast<int64_t>(std::llround(elapsedSeconds_ * static_cast<double>(kTicksPerSecond)));
}

void LocalWallClock::FrameElapsed(double realSeconds) {
    // A frame never runs backwards; a broken delta leaves the clock where it is.
    if (start_ && realSeconds > 0 && std::isfinite(realSeconds)) elapsedSeconds_ += realSeconds;
}

void LocalWallClock::StartAt(int64_t localTicks) {
    start_ = localTicks;
    elapsedSeconds_ = 0;
}

}  // namespace qm
