#pragma once
// Lets the player look around the battle field: dragging empty ground pans the camera on the same
// object, the mouse wheel (or a pinch, on a phone) zooms about the pointer. The view stays inside
// the bounds of the scene content and between the two zoom limits. The tutorial switches dragging
// off and on with dragEnabled.
//
// Presses that hit no collider reach this control (see ConnectPointerToMainCamera), so it only pans
// when the ground itself is dragged, never while a tower is.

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

    /// Positive steps zoom in; the world point under `screenPoint` stays where it is.
    void Zoom(float steps, Vec2 screenPoint);
    /// Moves the view so the ground follows the pointer by this many screen pixels (y down).
    void Pan(Vec2 screenDelta);
    /// Pulls the view back inside the bounds and the zoom limits.
    void Clamp();
    bool HasBounds() const { return boundsMax.x > boundsMin.x && boundsMax.y > boundsMin.y; }

    void Start() override { Clamp(); }
    void OnBeginDrag(const PointerEvent& e) override { OnDrag(e); }
    void OnDrag(const PointerEvent& e) override;

private:
    Camera* camera() const;
};

}  // namespace qm
