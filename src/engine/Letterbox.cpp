/*
 * Settles one scale and one grown canvas size at construction; the conversions share them and flip
 * y, which runs up on the canvas and down on the screen.
 */
#include "engine/Letterbox.h"

#include <algorithm>

namespace qm {

Letterbox::Letterbox(Vec2 screenSize, Vec2 canvasSize)
    : screenSize_{std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)},
      canvasSize_{std::max(canvasSize.x, 1.0f), std::max(canvasSize.y, 1.0f)} {
    // A 1440 by 1280 window over 720 by 1280 gives min(2, 1) = 1, and the canvas then grows to
    // 1440 by 1280.
    scale_ = std::min(screenSize_.x / canvasSize_.x, screenSize_.y / canvasSize_.y);
    // Grown to the window's shape: one side stays the reference, the other covers the window.
    canvasSize_ = {std::max(canvasSize_.x, screenSize_.x / scale_), std::max(canvasSize_.y, screenSize_.y / scale_)};
    viewport_ = {0, 0, screenSize_.x, screenSize_.y};
}

Vec2 Letterbox::ScreenToCanvas(Vec2 screen) const {
    const Vec2 fromTopLeft = (screen - viewport_.min()) / scale_;
    return {fromTopLeft.x, canvasSize_.y - fromTopLeft.y};
}

Vec2 Letterbox::CanvasToScreen(Vec2 canvas) const {
    return viewport_.min() + Vec2{canvas.x, canvasSize_.y - canvas.y} * scale_;
}

Rect Letterbox::CanvasToScreen(const Rect& canvas) const {
    // A canvas rect's y is its bottom edge, so y + height becomes the screen rect's top.
    const Vec2 topLeft = CanvasToScreen(Vec2{canvas.x, canvas.y + canvas.height});
    return {topLeft.x, topLeft.y, canvas.width * scale_, canvas.height * scale_};
}

}  // namespace qm
