#pragma once
// An orthographic camera looking along +z at its object's position (its rotation is not applied).
//
// Screen points are in pixels with the origin at the top-left corner and y growing downwards, as the
// window reports the pointer. Viewport points are the same within the camera's rect: 0..1 from its
// top-left corner. World y grows upwards.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"

#include <vector>

namespace qm {

class World;

class Camera final : public ComponentOf<Camera> {
public:
    /// The part of the screen the camera draws into, in fractions of the screen from its top-left.
    struct ViewportRect {
        float x = 0, y = 0, width = 1, height = 1;
        constexpr bool operator==(const ViewportRect&) const = default;
    };

    float orthographicSize = 5;  ///< half the height of the view, in world units
    ViewportRect rect;
    /// Only colliders on these layers receive pointer presses, drags and releases.
    LayerMask eventMask = LayerMask::Everything();
    Color backgroundColor = Color::Rgb(40, 44, 52);

    template <typename V>
    static void Fields(V& v) {
        v.Value("orthographicSize", &Camera::orthographicSize);
        v.Value("backgroundColor", &Camera::backgroundColor);
        v.Value("eventMask", &Camera::eventMask);
    }

    /// Width over height of the view: the viewport's shape on the screen unless set.
    float aspect() const;
    void SetAspect(float widthOverHeight) { aspectOverride_ = widthOverHeight; }
    void ResetAspect() { aspectOverride_ = 0; }
    /// World units the view spans.
    Vec2 ViewSize() const;

    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vec2 WorldToScreenPoint(Vec2 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    bool ViewportContainsScreenPoint(Vec2 screen) const;

    /// The screen in pixels, for every camera of the world; the front end sets it (default 720 x 1280).
    static void SetScreenSize(World& world, Vec2 pixels);
    static Vec2 ScreenSize(const World& world);
    /// The first enabled camera, in order of enabling, on an active object tagged "MainCamera".
    static Camera* Main(const World& world);
    /// Every enabled camera on an active object, in order of enabling.
    static std::vector<Camera*> AllCameras(const World& world);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 ScreenPixels() const;
    float aspectOverride_ = 0;
};

}  // namespace qm
