/*
 * Computes the scale and offsets that centre a canvas in an output, and maps output points back
 * through them.
 */
#include "platform/sdl/CanvasFit.h"

#include <algorithm>

namespace qm {

CanvasFit CanvasFit::Fit(int outputWidth, int outputHeight, float canvasW, float canvasH) {
    CanvasFit box;
    box.canvasWidth = canvasW;
    box.canvasHeight = canvasH;
    if (outputWidth <= 0 || outputHeight <= 0 || canvasW <= 0 || canvasH <= 0) {
        box.scale = 0;
        return box;
    }
    // The smaller ratio lets both sides fit: 720 x 1280 in 1440 x 1280 gives min(2, 1) = 1, so
    // offsetX is 360 and offsetY 0.
    box.scale = std::min(static_cast<float>(outputWidth) / canvasW, static_cast<float>(outputHeight) / canvasH);
    box.offsetX = (static_cast<float>(outputWidth) - canvasW * box.scale) * 0.5f;
    box.offsetY = (static_cast<float>(outputHeight) - canvasH * box.scale) * 0.5f;
    return box;
}

Vec2 CanvasFit::OutputToCanvas(Vec2 output) const {
    if (scale <= 0) return {canvasWidth * 0.5f, canvasHeight * 0.5f};
    return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
}

bool CanvasFit::Contains(Vec2 output) const {
    const Vec2 c = OutputToCanvas(output);
    // The scale test matters because an empty output maps to the centre, which would pass as
    // inside.
    return scale > 0 && c.x >= 0 && c.y >= 0 && c.x < canvasWidth && c.y < canvasHeight;
}

}  // namespace qm
