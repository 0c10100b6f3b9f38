#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace qm {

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
    // Sleep in whole milliseconds, then spin the last one for an even cadence.
    while (nextDue_ - now > 0.002) {
        SDL_Delay(static_cast<Uint32>((nextDue_ - now - 0.001) * 1000.0));
        now = Now();
    }
    while (Now() < nextDue_) {
    }
}

}  // namespace qm
