#include "engine/CameraPanZoom.h"

#include "engine/Camera.h"
#include "engine/Letterbox.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace qm {

Camera* CameraPanZoom::camera() const { return gameObject().GetComponent<Camera>(); }

void CameraPanZoom::Awake() {
    if (const Camera* cam = camera()) sceneOrthographicSize_ = cam->orthographicSize;
}

void CameraPanZoom::LateUpdate() {
    const Camera* cam = camera();
    if (!cam || !HasFrame()) return;
    // A window of another shape sees a different share of the field: frame the base again.
    if (std::fabs(cam->aspect() - lastAspect_) > 1e-4f) ResetView();
}

void CameraPanZoom::OnPointerClick(const PointerEvent&) {
    const double now = world().time().unscaledTime;
    if (lastClickTime_ >= 0 && now - lastClickTime_ <= kDoubleClickSeconds) {
        ResetView();
        lastClickTime_ = -1;
        return;
    }
    lastClickTime_ = now;
}

float CameraPanZoom::MarginShare(float canvasUnits) const {
    // The canvas covers the window: the margin is its units at the canvas' scale.
    const Vec2 screen = Camera::ScreenSize(world());
    const Letterbox box(screen);
    return std::clamp((box.viewport().y + canvasUnits * box.scale()) / std::max(screen.y, 1.0f), 0.0f, 0.45f);
}

float CameraPanZoom::HomeOrthographicSize() const {
    const Camera* cam = camera();
    const float base = sceneOrthographicSize_ > 0 ? sceneOrthographicSize_ : (cam ? cam->orthographicSize : 5);
    if (!cam || !HasFrame()) return base;
    const float aspect = cam->aspect();
    const float clear = std::max(0.1f, 1 - TopShare() - BottomShare());
    const Vec2 size = frameMax - frameMin;
    // As close as the frame allows: it fills the band the UI leaves, across or up, whichever is
    // tighter, however wide the window (no closer than the closest zoom).
    return std::max({minOrthographicSize, aspect > 0 ? size.x * 0.5f / aspect : base, size.y * 0.5f / clear});
}

Vec2 CameraPanZoom::HomeCentre(float size) const {
    // The frame sits on the bottom of the clear band; the field the zombies come from fills the rest.
    return {(frameMin.x + frameMax.x) * 0.5f, frameMin.y + size - 2 * size * BottomShare()};
}

void CameraPanZoom::ResetView() {
    Camera* cam = camera();
    if (!cam) return;
    if (HasFrame()) {
        lastAspect_ = cam->aspect();
        const float size = HomeOrthographicSize();
        cam->orthographicSize = size;
        const Vec3 p = gameObject().localPosition();
        const Vec2 offset = gameObject().Position2D() - Vec2{p.x, p.y};
        const Vec2 home = HomeCentre(size);
        gameObject().SetLocalPosition(Vec3{home.x - offset.x, home.y - offset.y, p.z});
    }
    Clamp();
}
void CameraPanZoom::OnDrag(const PointerEvent& e) {
    if (dragEnabled && isActiveAndEnabled()) Pan(e.screenDelta);
}

void CameraPanZoom::Pan(Vec2 screenDelta) {
    Camera* cam = camera();
    if (!cam) return;
    const Vec2 screen = Camera::ScreenSize(world());
    const float pixelsHigh = cam->rect.height * screen.y;
    if (pixelsHigh <= 0) return;
    const float unitsPerPixel = cam->ViewSize().y / pixelsHigh;
    // The ground follows the pointer: the camera moves the other way; screen y runs down.
    const Vec3 p = gameObject().localPosition();
    gameObject().SetLocalPosition(Vec3{p.x - screenDelta.x * unitsPerPixel, p.y + screenDelta.y * unitsPerPixel, p.z});
    Clamp();
}

void CameraPanZoom::Zoom(float steps, Vec2 screenPoint) {
    Camera* cam = camera();
    if (!cam || !zoomEnabled || steps == 0 || !std::isfinite(steps)) return;
    const Vec2 before = cam->ScreenToWorldPoint(screenPoint);
    const float lo = std::min(minOrthographicSize, maxOrthographicSize);
    cam->orthographicSize = std::clamp(cam->orthographicSize / std::pow(zoomStep, steps), lo, MaxOrthographicSize());
    const Vec2 after = cam->ScreenToWorldPoint(screenPoint);
    const Vec3 p = gameObject().localPosition();
    gameObject().SetLocalPosition(Vec3{p.x + before.x - after.x, p.y + before.y - after.y, p.z});
    Clamp();
}

float CameraPanZoom::MaxOrthographicSize() const {
    // A narrow window needs to zoom out farther than the scene allows to see the frame whole.
    return std::max({minOrthographicSize, maxOrthographicSize, HasFrame() ? HomeOrthographicSize() : 0.0f});
}

void CameraPanZoom::Clamp() {
    Camera* cam = camera();
    if (!cam) return;
    const float lo = std::min(minOrthographicSize, maxOrthographicSize);
    if (lo > 0) cam->orthographicSize = std::clamp(cam->orthographicSize, lo, MaxOrthographicSize());
    // The camera is a root in scene content; a parent would only offset what is clamped here.
    Vec3 p = gameObject().localPosition();
    const Vec2 offset = gameObject().Position2D() - Vec2{p.x, p.y};
    Vec2 at = Vec2{p.x, p.y} + offset;
    const Vec2 half = cam->ViewSize() * 0.5f;
    if (HasBounds()) {
        // The bounds always hold the home view, however narrow the window.
        Vec2 low = boundsMin, high = boundsMax;
        if (HasFrame()) {
            const float size = HomeOrthographicSize();
            const Vec2 home = HomeCentre(size);
            const Vec2 homeHalf{size * cam->aspect(), size};
            low = {std::min(low.x, home.x - homeHalf.x), std::min(low.y, home.y - homeHalf.y)};
            high = {std::max(high.x, home.x + homeHalf.x), std::max(high.y, home.y + homeHalf.y)};
        }
        // A view wider (or taller) than the bounds is centred on them.
        const auto fit = [](float v, float min, float max, float h) {
            return max - min <= 2 * h ? (min + max) * 0.5f : std::clamp(v, min + h, max - h);
        };
        at = {fit(at.x, low.x, high.x, half.x), fit(at.y, low.y, high.y, half.y)};
    }
    if (HasFrame()) {
        // Last, so it wins over the bounds: the frame's centre stays across the view and inside the
        // band the UI leaves clear.
        const float size = cam->orthographicSize;
        const Vec2 centre = (frameMin + frameMax) * 0.5f;
        const float atBandTop = centre.y - size + 2 * size * TopShare();
        const float atBandBottom = centre.y + size - 2 * size * BottomShare();
        at.x = std::clamp(at.x, centre.x - half.x, centre.x + half.x);
        at.y = std::clamp(at.y, std::min(atBandTop, atBandBottom), std::max(atBandTop, atBandBottom));
    }
    p.x = at.x - offset.x;
    p.y = at.y - offset.y;
    gameObject().SetLocalPosition(p);
}

}  // namespace qm
