/*
 * Frame times go into a fixed ring buffer, where next_ is the slot to write and count_ is how many
 * slots hold data. Record fills it whether or not the overlay is shown, so the graph already has
 * history when it is switched on. Paint reads the ring without changing it.
 */
#include "platform/sdl/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

namespace qm {

void FrameTimeOverlay::Record(double seconds) {
    // Written as a negated test so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0)) return;
    seconds_[next_] = static_cast<float>(seconds);
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

double FrameTimeOverlay::FramesPerSecond() const {
    double total = 0;
    // Slots 0 to count_ - 1 are the filled ones even before the ring wraps, and order does not
    // matter for a sum.
    for (size_t i = 0; i < count_; ++i) total += seconds_[i];
    return total > 0 ? static_cast<double>(count_) / total : 0;
}

void FrameTimeOverlay::Paint(SdlRenderer2D& renderer, int outputWidth, int outputHeight) const {
    if (!shown) return;
    // Sized to the window's short side, on the left edge at mid height, clear of the HUD's bars.
    const float unit = static_cast<float>(std::min(outputWidth, outputHeight)) / 720.0f;
    const float barWidth = 2 * unit, graphHeight = 60 * unit, pad = 8 * unit;
    const float width = barWidth * kFrames + 2 * pad, height = graphHeight + 44 * unit + 2 * pad;
    const RectF panel{6 * unit, static_cast<float>(outputHeight) * 0.42f, width, height};
    int order = 0;
    const auto key = [&order] { return DrawKey{kLayer, order++, 0}; };
    renderer.FillRect(key(), panel, Color{0, 0, 0, 0.7f});

    // next_ is one past the newest entry; adding kFrames first keeps the unsigned index from
    // wrapping below zero when next_ is 0.
    const double newest = count_ ? seconds_[(next_ + kFrames - 1) % kFrames] : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", FramesPerSecond(), newest * 1000);
    TextBlock block;
    block.runs.push_back(TextRun{text, Color::Rgb(255, 255, 255), false, false, -1});
    block.fontSize = 26 * unit;
    block.box = RectF{panel.x + pad, panel.y + pad, width - 2 * pad, 36 * unit};
    block.alignX = TextAlignX::Left;
    renderer.DrawText(key(), block);

    // Bars from the oldest frame on the left; 1/30 s fills the graph, longer frames stand at the top.
    const float base = panel.y + height - pad;
    for (size_t i = 0; i < count_; ++i) {
        // Steps back count_ slots from next_ to the oldest entry: with 3 frames recorded, (3 + 120
        // - 3 + 0) % 120 is slot 0.
        const size_t at = (next_ + kFrames - count_ + i) % kFrames;
        const float share = std::min(seconds_[at] * 30.0f, 1.0f);
        // Red starts above 25 ms, one and a half frames at 60 fps. A 20 ms frame stays green with
        // a share of 0.6.
        const Color color = seconds_[at] > 1.5f / 60 ? Color::Rgb(240, 90, 70) : Color::Rgb(110, 220, 120);
        const float h = std::max(share * graphHeight, unit);
        renderer.FillRect(key(), RectF{panel.x + pad + barWidth * static_cast<float>(i), base - h, barWidth, h}, color);
    }
    // The 60 fps line.
    renderer.FillRect(key(), RectF{panel.x + pad, base - graphHeight * 0.5f, barWidth * kFrames, unit},
                      Color{1, 1, 1, 0.6f});
}

}  // namespace qm
