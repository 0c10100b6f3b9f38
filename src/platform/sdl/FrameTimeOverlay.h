#pragma once
// The frame-time overlay (F3, or --show-fps from the start): frames per second over the last
// frames and a graph of the last 120 frame times, with the 60 fps line, in the window's corner.

#include <array>
#include <cstddef>

#include "platform/sdl/SdlRenderer2D.h"

namespace qm {

class FrameTimeOverlay {
public:
    static constexpr size_t kFrames = 120;
    /// Above the UI, which draws from layer 1000 up.
    static constexpr int kLayer = 1 << 20;

    bool shown = false;

    /// One drawn frame took this many real seconds.
    void Record(double seconds);
    /// Frames per second over the recorded frames; 0 before any.
    double FramesPerSecond() const;
    /// Queues the overlay in output pixels (call with the view reset).
    void Paint(SdlRenderer2D& renderer, int outputWidth, int outputHeight) const;

private:
    std::array<float, kFrames> seconds_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

}  // namespace qm
