#pragma once
// Lets the player look around the battle field: dragging empty ground pans the camera on the same
// object, the mouse wheel (or a pinch, on a phone) zooms about the pointer. The view stays inside
// the bounds of the scene content and between the two zoom limits. The tutorial switches dragging
// off and on with dragEnabled.
//
// Presses that hit no collider reach this control (see ConnectPointerToMainCamera), so it only pans
// when the ground itself is dragged, never while a tower is.
//
// With a frame (the area that must always be seen whole, such as a base), the home view shows the
// frame whole in the band the UI leaves clear (frameMarginTop/Bottom: canvas units of UI at the top
// and bottom of the portrait canvas, whose letterbox bars in a tall window add to them),
// at the bottom of that band, at the scene's zoom or farther out when the window's shape needs it.
// The view goes home at the start, whenever the window changes shape, and on ResetView (a key, a
// double click on empty ground). Panning and zooming never take the frame's centre out of the band.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace qm {

class Camera;

class CameraPanZoom final : public ComponentOf<CameraPanZoom>, public PointerHandler {
public:
    bool dragEnabled = true;
    bool zoomEnabled = true;
    /// Limits of Camera::orthographicSize.
    float minOrthographicSize = 6;
    float maxOrthographicSize = 20;
    /// World area the view may show; none when boundsMax is not above boundsMin on both axes.
    Vec2 boundsMin{};
    Vec2 boundsMax{};
    /// Size factor of one wheel step.
    float zoomStep = 1.12f;
    /// World area the home view shows whole; none when frameMax is not above frameMin on both axes.
    Vec2 frameMin{};
    Vec2 frameMax{};
    float frameMarginTop = 0;
    float frameMarginBottom = 0;

    template <typename V>
    static void Fields(V& v) {
        v.Value("dragEnabled", &CameraPanZoom::dragEnabled);
        v.Value("zoomEnabled", &CameraPanZoom::zoomEnabled);
        v.Value("minOrthographicSize", &CameraPanZoom::minOrthographicSize);
        v.Value("maxOrthographicSize", &CameraPanZoom::maxOrthographicSize);
        v.Value("boundsMin", &CameraPanZoom::boundsMin);
        v.Value("frameMin", &CameraPanZoom::frameMin);
        v.Value("frameMax", &CameraPanZoom::frameMax);
        v.Value("frameMarginTop", &CameraPanZoom::frameMarginTop);
        v.Value("frameMarginBottom", &CameraPanZoom::frameMarginBottom);
        v.Value("boundsMax", &CameraPanZoom::boundsMax);
        v.Value("zoomStep", &CameraPanZoom::zoomStep);
    }
    /// The margins as shares of the window's height, for the window now.
    float TopShare() const { return MarginShare(frameMarginTop); }
    float BottomShare() const { return MarginShare(frameMarginBottom); }
    /// Two clicks on empty ground within this many real seconds reset the view.
    static constexpr float kDoubleClickSeconds = 0.4f;

    /// Positive steps zoom in; the world point under `screenPoint` stays where it is.
    void Zoom(float steps, Vec2 screenPoint);
    /// Moves the view so the ground follows the pointer by this many screen pixels (y down).
    void Pan(Vec2 screenDelta);
    /// Pulls the view back inside the bounds and the zoom limits.
    void Clamp();
    bool HasBounds() const { return boundsMax.x > boundsMin.x && boundsMax.y > boundsMin.y; }
    bool HasFrame() const { return frameMax.x > frameMin.x && frameMax.y > frameMin.y; }
    /// Back to the home view (only Clamp without a frame).
    void ResetView();
    /// The zoom of the home view for the current window shape.
    float HomeOrthographicSize() const;

    void Awake() override;
    void Start() override { ResetView(); }
    void LateUpdate() override;
    void OnBeginDrag(const PointerEvent& e) override { OnDrag(e); }
    void OnDrag(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    Camera* camera() const;
    float MaxOrthographicSize() const;
    float MarginShare(float canvasUnits) const;
    /// Where the home view of this zoom looks.
    Vec2 HomeCentre(float size) const;
    /// The scene's own zoom, the closest the home view comes.
    float sceneOrthographicSize_ = 0;
    float lastAspect_ = 0;
    double lastClickTime_ = -1;
};

}  // namespace qm
