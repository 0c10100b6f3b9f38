#pragma once
// The UI ray query: which UI elements that take presses lie under a canvas point.
// A graphic is hit when it is a raycast target, active and enabled, and its rect holds the point;
// the topmost is the one drawn last.

#include "engine/Math.h"

#include <vector>

namespace qm {

class UIGraphic;
class World;

class UIRaycaster {
public:
    /// Every hit, topmost first.
    static std::vector<UIGraphic*> RaycastAll(const World& world, Vec2 canvasPoint);
    /// The topmost hit, or nullptr.
    static UIGraphic* Raycast(const World& world, Vec2 canvasPoint);
    /// Some UI element under the point would take a press there.
    static bool IsPointerOverUI(const World& world, Vec2 canvasPoint) { return Raycast(world, canvasPoint); }
};

}  // namespace qm
