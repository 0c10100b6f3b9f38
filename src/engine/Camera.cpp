/*
 * Keeps the enabled cameras and one screen size per world, and converts points between screen,
 * viewport and world space. Each conversion passes through the viewport, whose y runs down like
 * the screen's, so y is flipped only in the two steps to and from the world. The static readers
 * accept a world that has no CameraSystem yet and fall back to defaults.
 */
#include "engine/Camera.h"

#include "engine/EnabledList.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/WorldSystem.h"

#include <algorithm>

namespace qm {

namespace {

constexpr Vec2 kDefaultScreen{720, 1280};

class CameraSystem : public WorldSystem {
public:
    EnabledList<Camera> cameras;
    Vec2 screen = kDefaultScreen;
};

}  // namespace

void Camera::OnEnable() { world().System<CameraSystem>().cameras.Add(this); }

void Camera::OnDisable() { world().System<CameraSystem>().cameras.Remove(this); }

void Camera::SetScreenSize(World& world, Vec2 pixels) {
    // A size with a zero or negative side is ignored and the previous one stays, which keeps the
    // divisions by the screen size away from zero.
    if (pixels.x > 0 && pixels.y > 0) world.System<CameraSystem>().screen = pixels;
}

Vec2 Camera::ScreenSize(const World& world) {
    const auto* system = world.FindSystem<CameraSystem>();
    return system ? system->screen : kDefaultScreen;
}

Camera* Camera::Main(const World& world) {
    const auto* system = world.FindSystem<CameraSystem>();
    if (!system) return nullptr;
    for (Camera* c : system->cameras.items())
        if (c->gameObject().tag == "MainCamera" && c->isActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
    const auto* system = world.FindSystem<CameraSystem>();
    return system ? system->cameras.items() : std::vector<Camera*>{};
}

Vec2 Camera::ScreenPixels() const { return ScreenSize(world()); }

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    const Vec2 screen = ScreenPixels();
    const float h = rect.height * screen.y;
    // The default screen with a full rect gives 720 / 1280 = 0.5625; a viewport without height
    // gives 1.
    return h > 0 ? rect.width * screen.x / h : 1.0f;
}

Vec2 Camera::ViewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    const Vec2 pixels = ScreenPixels();
    // A rect side of zero is replaced by 1 so that the division below stays finite.
    const float w = rect.width != 0 ? rect.width : 1, h = rect.height != 0 ? rect.height : 1;
    return {(screen.x / pixels.x - rect.x) / w, (screen.y / pixels.y - rect.y) / h};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
    const Vec2 pixels = ScreenPixels();
    return {(rect.x + viewport.x * rect.width) * pixels.x, (rect.y + viewport.y * rect.height) * pixels.y};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    const Vec2 centre = gameObject().Position2D();
    const Vec2 size = ViewSize();
    // With the camera at the origin and orthographicSize 5 the view is 10 high, so viewport y 0
    // becomes world y 5 and viewport y 1 becomes -5.
    return {centre.x + (viewport.x - 0.5f) * size.x, centre.y + (0.5f - viewport.y) * size.y};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    const Vec2 centre = gameObject().Position2D();
    const Vec2 size = ViewSize();
    if (size.x == 0 || size.y == 0) return {0.5f, 0.5f};  // a view of no size sees everything at its centre
    return {(world.x - centre.x) / size.x + 0.5f, 0.5f - (world.y - centre.y) / size.y};
}

bool Camera::ViewportContainsScreenPoint(Vec2 screen) const {
    const Vec2 v = ScreenToViewportPoint(screen);
    // Both edges count as inside, so a point on the border shared by two adjoining viewports
    // belongs to both.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace qm
