#pragma once
// Maps a window of any size to the portrait canvas: the canvas is scaled to fit, keeping its aspect,
// and centred, with bars on the two sides that are left over.
//
// Screen points are pixels from the window's top-left corner, y down (as SDL reports the mouse);
// canvas points are canvas units from its lower-left corner, y up.

#include "engine/Math.h"
#include "engine/Rect.h"

namespace qm {

class Letterbox {
public:
    static constexpr Vec2 kCanvasSize{720, 1280};

    /// A window exactly the canvas size.
    Letterbox() : Letterbox(kCanvasSize) {}
    /// A window size below one pixel (a minimised window) counts as one pixel, so that the mapping
    /// stays finite.
    explicit Letterbox(Vec2 screenSize, Vec2 canvasSize = kCanvasSize);

    Vec2 screenSize() const { return screenSize_; }
    Vec2 canvasSize() const { return canvasSize_; }
    /// Screen pixels per canvas unit.
    float scale() const { return scale_; }
    /// The screen rect the canvas covers (x, y: its top-left corner).
    Rect viewport() const { return viewport_; }

    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    /// A canvas rect as a screen rect (x, y: its top-left corner).
    Rect CanvasToScreen(const Rect& canvas) const;
    /// The point lies on the canvas, not on a bar.
    bool InViewport(Vec2 screen) const { return viewport_.Contains(screen); }

private:
    Vec2 screenSize_;
    Vec2 canvasSize_;
    float scale_ = 1;
    Rect viewport_;
};

}  // namespace qm
