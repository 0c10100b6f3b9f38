#include "engine/CameraPanZoom.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace qm {

Camera* CameraPanZoom::camera() const { return gameObject().GetComponent<Camera>(); }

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
    const Vec3 p = gameObject().localPosition;
    gameObject().localPosition = Vec3{p.x - screenDelta.x * unitsPerPixel, p.y + screenDelta.y * unitsPerPixel, p.z};
    Clamp();
}

void CameraPanZoom::Zoom(float steps, Vec2 screenPoint) {
    Camera* cam = camera();
    if (!cam || !zoomEnabled || steps == 0 || !std::isfinite(steps)) return;
    const Vec2 before = cam->ScreenToWorldPoint(screenPoint);
    const float lo = std::min(minOrthographicSize, maxOrthographicSize), hi = std::max(minOrthographicSize, maxOrthographicSize);
    cam->orthographicSize = std::clamp(cam->orthographicSize / std::pow(zoomStep, steps), lo, hi);
    const Vec2 after = cam->ScreenToWorldPoint(screenPoint);
    const Vec3 p = gameObject().localPosition;
    gameObject().localPosition = Vec3{p.x + before.x - after.x, p.y + before.y - after.y, p.z};
    Clamp();
}

void CameraPanZoom::Clamp() {
    Camera* cam = camera();
    if (!cam) return;
    const float lo = std::min(minOrthographicSize, maxOrthographicSize), hi = std::max(minOrthographicSize, maxOrthographicSize);
    if (lo > 0) cam->orthographicSize = std::clamp(cam->orthographicSize, lo, hi);
    if (!HasBounds()) return;
    const Vec2 half = cam->ViewSize() * 0.5f;
    Vec3 p = gameObject().localPosition;
    // A view wider (or taller) than the bounds is centred on them.
    const auto fit = [](float v, float min, float max, float h) {
        return max - min <= 2 * h ? (min + max) * 0.5f : std::clamp(v, min + h, max - h);
    };
    // The camera is a root in scene content; a parent would only offset what is clamped here.
    const Vec2 offset = gameObject().Position2D() - Vec2{p.x, p.y};
    p.x = fit(p.x + offset.x, boundsMin.x, boundsMax.x, half.x) - offset.x;
    p.y = fit(p.y + offset.y, boundsMin.y, boundsMax.y, half.y) - offset.y;
    gameObject().localPosition = p;
}

}  // namespace qm
