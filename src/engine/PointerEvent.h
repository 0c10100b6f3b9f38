#pragma once
// One pointer event as PointerRouter hands it to a PointerHandler.

#include "engine/Math.h"

namespace qm {

class SceneObject;

struct PointerEvent {
    Vec2 screenPosition;  ///< window pixels, y down
    Vec2 canvasPosition;  ///< canvas units, y up
    Vec2 worldPosition;   ///< through the camera; canvas units when no camera is set
    Vec2 screenDelta;     ///< since the previous event of this press
    Vec2 canvasDelta;
    Vec2 worldDelta;
    Vec2 pressScreenPosition;  ///< where the press began
    Vec2 pressCanvasPosition;
    Vec2 pressWorldPosition;
    /// The pointer has moved beyond the drag threshold since the press.
    bool dragging = false;
    /// A UI element that takes presses lies under the pointer now.
    bool overUI = false;
    /// The object receiving the event; valid during the call only.
    SceneObject* target = nullptr;
};

}  // namespace qm
