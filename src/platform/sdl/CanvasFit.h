#pragma once
// Fits a fixed logical canvas (720 x 1280 portrait) into an output of any size: uniform scale, centred,
// bars on the two sides that are too long. Output coordinates are pixels with y down.

#include "engine/Math.h"

namespace qm {

struct CanvasFit {
    static constexpr float kCanvasWidth = 720.0f;
    static constexpr float kCanvasHeight = 1280.0f;

    float scale = 1;    ///< output pixels per canvas unit
    float offsetX = 0;  ///< output pixel of canvas x = 0
    float offsetY = 0;  ///< output pixel of canvas y = 0 (the top edge)
    float canvasWidth = kCanvasWidth;
    float canvasHeight = kCanvasHeight;

    /// An empty output (a minimised window) gives scale 0; mapping back then yields the canvas centre.
    static CanvasFit Fit(int outputWidth, int outputHeight, float canvasWidth = kCanvasWidth,
                         float canvasHeight = kCanvasHeight);

    Vec2 CanvasToOutput(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    Vec2 OutputToCanvas(Vec2 output) const;
    /// True when the output point lies on the canvas, not on a bar.
    bool Contains(Vec2 output) const;
};

}  // namespace qm
