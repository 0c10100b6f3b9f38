#pragma once
// Maps a window of any size to the canvas: the canvas keeps its scale from the reference size (the
// largest that fits the window) and grows along the window's longer side, so it covers the window
// whatever its shape: in a landscape window it is wider than 720 units, in a narrow one taller than
// 1280, and what is anchored to its edges meets the window's edges.
//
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
    /// The canvas size in canvas units: the reference size grown to the window's shape.
    Vec2 canvasSize() const { return canvasSize_; }
    /// Screen pixels per canvas unit.
    float scale() const { return scale_; }
    /// The screen rect the canvas covers (x, y: its top-left corner): the whole window.
    Rect viewport() const { return viewport_; }

    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    /// A canvas rect as a screen rect (x, y: its top-left corner).
    Rect CanvasToScreen(const Rect& canvas) const;
    /// The point lies on the canvas (inside the window).
    bool InViewport(Vec2 screen) const { return viewport_.Contains(screen); }

private:
    Vec2 screenSize_;
    Vec2 canvasSize_;
    float scale_ = 1;
    Rect viewport_;
};

}  // namespace qm
