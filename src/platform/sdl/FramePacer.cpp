#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace qm {
namespace {
constexpr double kSpin = 0.00025;
}  // namespace

FramePacer::FramePacer() = default;

double FramePacer::Now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

double FramePacer::Tick() {
    const double now = Now();
    const double delta = last_ < 0 ? 0.0 : std::min(now - last_, kMaxDelta);
    last_ = now;
    return delta;
}

void FramePacer::Wait() {
    if (targetRate_ <= 0) return;
    const double period = 1.0 / targetRate_;
    double now = Now();
    // Fell far behind: start a fresh schedule instead of racing to catch up.
    if (nextDue_ <= 0 || now - nextDue_ > period) nextDue_ = now;
    nextDue_ += period;
    // Sleep to a quarter of a millisecond before the frame is due, then spin only that: an even
    // cadence without a spinning core (spinning the last two milliseconds took an eighth of one).
    while (nextDue_ - now > kSpin) {
        std::this_thread::sleep_for(std::chrono::duration<double>(nextDue_ - now - kSpin));
        now = Now();
    }
    while (Now() < nextDue_) {
    }
}

}  // namespace qm
