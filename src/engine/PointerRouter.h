#pragma once
// Routes the pointer (mouse or one finger) to the scene: UI first, then the world.
//
// A press goes to the topmost UI element that takes presses under the pointer (UIRaycaster); the
// handler object is the nearest one, from that element up through its parents, with an active
// PointerHandler. A UI element without a handler still takes the press, so nothing behind a panel
// is pressed through it. When no UI element is hit, the press goes to the world object that
// worldTarget names under the pointer (the topmost collider on the camera's event layer mask), again
// to the nearest handler object at or above it. Drags and the release go to the object that took
// the press; a click needs a release over that same object without a drag. World objects whose
// handler asks for it (PointerHandler::ReceivesPointerUnderUI) also receive presses covered by UI.
//
// The front ends feed it window pixels; it calls handlers at once, between simulation steps. A press
// first brings the UI layout up to date, so it hits what is shown. It must not outlive its world.

#include "engine/Handle.h"
#include "engine/Letterbox.h"
#include "engine/Math.h"
#include "engine/PointerEvent.h"

#include <functional>
#include <optional>

namespace qm {

class PointerHandler;
class World;

/// What a press or its end did, for an observer (a session recorder): told after the press found
/// its target and before any handler runs, and at the end before the release handlers run.
struct PointerNotice {
    enum class Kind { Press, Release, Cancel };
    Kind kind = Kind::Press;
    Vec2 screenPoint;
    /// The handler object of the press (UI first), or null.
    SceneObject* target = nullptr;
    /// At the end: the press became a drag.
    bool dragging = false;
};

class PointerRouter {
public:
    explicit PointerRouter(World& world) : world_(&world) {}

    /// Window to canvas; set again whenever the window changes size.
    Letterbox letterbox;
    /// The world object under a window point: the topmost collider on the camera's event layer
    /// mask, or a background object of the camera's own drag control when nothing else is there.
    /// Set by the camera's owner; without it, presses that miss the UI reach nothing.
    std::function<SceneObject*(Vec2 screenPoint)> worldTarget;
    /// The camera's screen-to-world conversion; without it world positions are canvas positions.
    std::function<Vec2(Vec2 screenPoint)> screenToWorld;
    /// The camera's world-to-screen conversion, for TapPointOf.
    std::function<Vec2(Vec2 worldPoint)> worldToScreen;
    /// Movement from the press point, in canvas units, that turns a press into a drag.
    float dragThreshold = 10;
    /// Told of every press and its end; none by default.
    std::function<void(const PointerNotice&)> observer;

    void Press(Vec2 screenPoint);
    void Move(Vec2 screenPoint);
    void Release(Vec2 screenPoint);
    /// Ends a press without a click (the window lost the pointer): the release and end of drag are
    /// still sent.
    void Cancel();
    /// Press and release at one point.
    void Tap(Vec2 screenPoint);

    /// Where a tap on this object lands: the centre of its UI rect (after a layout update), or its
    /// position through the camera; none for a world object without worldToScreen.
    std::optional<Vec2> TapPointOf(const SceneObject& object);

    bool isPressed() const { return pressed_; }
    bool isDragging() const { return dragging_; }
    Vec2 pointerPosition() const { return lastScreen_; }
    /// A UI element that takes presses lies under the pointer's last position.
    bool IsPointerOverUI() const;
    /// The handler object of the current press, if any.
    SceneObject* pressTarget() const { return primary_.Get(); }

private:
    using Call = void (PointerHandler::*)(const PointerEvent&);

    Vec2 ToWorld(Vec2 screen) const;
    PointerEvent MakeEvent(Vec2 screen) const;
    /// The handler object for a press here, UI first.
    SceneObject* PressTargetAt(Vec2 screen) const;
    void Send(const ObjectRef& target, bool underUI, Call call, PointerEvent event) const;
    void Finish(Vec2 screen, bool allowClick);

    World* world_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressScreen_;
    Vec2 pressWorld_;
    Vec2 lastScreen_;
    Vec2 lastWorld_;
    ObjectRef primary_;    // took the press
    ObjectRef secondary_;  // world object under the UI that asked for such presses
};

}  // namespace qm
