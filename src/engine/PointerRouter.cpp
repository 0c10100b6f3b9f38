/*
 * Turns raw press, move and release points into PointerHandler calls. A press picks a primary
 * receiver, from the UI under the pointer or else from the world, and, behind UI, a secondary
 * world object that asked to hear of covered presses. Both are held as ObjectRefs until Finish,
 * where Release and Cancel both end the press. Handlers may destroy objects or call the router
 * again, so each step works on copies of the references and Send looks the object up before each
 * component. The world must be set before a press.
 */
#include "engine/PointerRouter.h"

#include "engine/Canvas.h"
#include "engine/PointerHandler.h"
#include "engine/UIGraphic.h"
#include "engine/UIRaycaster.h"
#include "engine/UIRect.h"
#include "engine/World.h"

namespace qm {

namespace {

// PointerHandler is a separate base beside Component, hence the dynamic_cast. Under UI only
// handlers that opt in are returned.
PointerHandler* ActiveHandler(Component& c, bool underUI) {
    auto* h = dynamic_cast<PointerHandler*>(&c);
    if (!h || !c.isActiveAndEnabled()) return nullptr;
    return !underUI || h->ReceivesPointerUnderUI() ? h : nullptr;
}

// The nearest object at or above `hit` with a handler that would take the event.
SceneObject* HandlerObject(SceneObject* hit, bool underUI) {
    // Climbing to the parents lets a press on a child, such as a label, reach the handler on the
    // object that holds it.
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (ActiveHandler(*c, underUI)) return o;
    return nullptr;
}

}  // namespace

Vec2 PointerRouter::ToWorld(Vec2 screen) const {
    return screenToWorld ? screenToWorld(screen) : letterbox.ScreenToCanvas(screen);
}

// Deltas run from the last stored point, so callers build the event before they update that point,
// and before they clear the drag state.
PointerEvent PointerRouter::MakeEvent(Vec2 screen) const {
    PointerEvent e;
    e.screenPosition = screen;
    e.canvasPosition = letterbox.ScreenToCanvas(screen);
    e.worldPosition = ToWorld(screen);
    e.screenDelta = screen - lastScreen_;
    e.canvasDelta = e.canvasPosition - letterbox.ScreenToCanvas(lastScreen_);
    // Uses the world point stored at the previous event instead of converting the old screen point
    // again, so camera movement in between is part of the delta.
    e.worldDelta = e.worldPosition - lastWorld_;
    e.pressScreenPosition = pressScreen_;
    e.pressCanvasPosition = letterbox.ScreenToCanvas(pressScreen_);
    e.pressWorldPosition = pressWorld_;
    e.dragging = dragging_;
    e.overUI = UIRaycaster::IsPointerOverUI(*world_, e.canvasPosition);
    return e;
}

// UI blocks the world even when nothing in it handles the press: the result is then null, not the
// object behind.
SceneObject* PointerRouter::PressTargetAt(Vec2 screen) const {
    if (const UIGraphic* hit = UIRaycaster::Raycast(*world_, letterbox.ScreenToCanvas(screen)))
        return HandlerObject(&hit->gameObject(), false);
    return HandlerObject(worldTarget ? worldTarget(screen) : nullptr, false);
}

// Calls each active handler on the object, not just the first. The event is a copy, so setting its
// target does not affect the next receiver.
void PointerRouter::Send(const ObjectRef& target, bool underUI, Call call, PointerEvent event) const {
    // A handler may destroy the object, even at once (a scene load between steps): check before
    // each component, and go by index so that components added meanwhile do no harm.
    for (size_t i = 0;; ++i) {
        SceneObject* object = target.Get();
        if (!object || i >= object->components().size()) return;
        if (PointerHandler* h = ActiveHandler(*object->components()[i], underUI)) {
            event.target = object;
            (h->*call)(event);
        }
    }
}

void PointerRouter::Press(Vec2 screen) {
    if (pressed_) Cancel();  // a lost release
    // Brings the layout up to date first, so that the UI raycast tests elements where they now
    // belong.
    Canvas::ForceUpdateCanvases(*world_);
    pressed_ = true;
    dragging_ = false;
    // Set before MakeEvent, which gives the press event zero deltas.
    pressScreen_ = lastScreen_ = screen;
    pressWorld_ = lastWorld_ = ToWorld(screen);
    SceneObject* worldHit = worldTarget ? worldTarget(screen) : nullptr;
    if (const UIGraphic* hit = UIRaycaster::Raycast(*world_, letterbox.ScreenToCanvas(screen))) {
        primary_.Reset(HandlerObject(&hit->gameObject(), false));
        // The world object is searched again with underUI true, so only a handler that opted in
        // can become secondary.
        secondary_.Reset(HandlerObject(worldHit, true));
    } else {
        primary_.Reset(HandlerObject(worldHit, false));
        secondary_.Reset();
    }
    const PointerEvent e = MakeEvent(screen);
    // A handler that cancels or starts a press resets the members; the copies keep this dispatch
    // on its original receivers.
    const ObjectRef primary = primary_, secondary = secondary_;
    if (observer) observer(PointerNotice{PointerNotice::Kind::Press, screen, primary.Get(), false});
    Send(primary, false, &PointerHandler::OnPointerDown, e);
    Send(secondary, true, &PointerHandler::OnPointerDown, e);
}

void PointerRouter::Move(Vec2 screen) {
    // Without a press a move sends nothing, but the stored point keeps IsPointerOverUI and the
    // next delta current.
    if (!pressed_) {
        lastScreen_ = screen;
        lastWorld_ = ToWorld(screen);
        return;
    }
    // Measured from the press point in canvas units, so the window size does not change the feel:
    // at scale 2 a threshold of 10 is passed after 20 pixels.
    const bool beginsDrag =
        !dragging_ && Vec2::Distance(letterbox.ScreenToCanvas(screen),
                                     letterbox.ScreenToCanvas(pressScreen_)) > dragThreshold;
    // Stays set until the press ends, so moving back near the start does not turn the drag into a
    // click.
    if (beginsDrag) dragging_ = true;
    if (dragging_) {
        const PointerEvent e = MakeEvent(screen);
        const ObjectRef primary = primary_, secondary = secondary_;
        if (beginsDrag) {
            Send(primary, false, &PointerHandler::OnBeginDrag, e);
            Send(secondary, true, &PointerHandler::OnBeginDrag, e);
        }
        // The move that begins a drag also sends OnDrag, with the same event.
        Send(primary, false, &PointerHandler::OnDrag, e);
        Send(secondary, true, &PointerHandler::OnDrag, e);
    }
    lastScreen_ = screen;
    lastWorld_ = ToWorld(screen);
}

void PointerRouter::Release(Vec2 screen) {
    if (!pressed_) return;
    // A release at a new point counts as a move first, so a quick flick can still become a drag
    // and an ongoing drag sees its end point.
    if (screen != lastScreen_) Move(screen);
    // A drag handler run by Move may already have ended the press.
    if (pressed_) Finish(screen, true);
}

void PointerRouter::Cancel() {
    if (pressed_) Finish(lastScreen_, false);
}

void PointerRouter::Finish(Vec2 screen, bool allowClick) {
    // Built before the reset below, because it reads the drag state.
    const PointerEvent e = MakeEvent(screen);
    const bool wasDragging = dragging_;
    const ObjectRef primary = primary_, secondary = secondary_;
    if (observer)
        observer(PointerNotice{allowClick ? PointerNotice::Kind::Release : PointerNotice::Kind::Cancel, screen,
                               primary.Get(), wasDragging});
    // The press is over before any handler runs, so a handler may start the next one.
    pressed_ = false;
    dragging_ = false;
    primary_.Reset();
    secondary_.Reset();
    Send(primary, false, &PointerHandler::OnPointerUp, e);
    Send(secondary, true, &PointerHandler::OnPointerUp, e);
    // The target is looked up after OnPointerUp has run, so a handler that hides the object or
    // covers it can prevent the click. The secondary receiver is never clicked.
    if (allowClick && !wasDragging && primary && PressTargetAt(screen) == primary.Get())
        Send(primary, false, &PointerHandler::OnPointerClick, e);
    if (wasDragging) {
        Send(primary, false, &PointerHandler::OnEndDrag, e);
        Send(secondary, true, &PointerHandler::OnEndDrag, e);
    }
}

// Both calls use the same point, so no move comes between them and no drag can begin.
void PointerRouter::Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
}

std::optional<Vec2> PointerRouter::TapPointOf(const SceneObject& object) {
    // For a UI object the canvases are updated first, so the centre comes from its current rect.
    // The point is not checked for being covered by something else.
    if (const auto* r = object.GetComponent<UIRect>()) {
        Canvas::ForceUpdateCanvases(*world_);
        return letterbox.CanvasToScreen(r->WorldRect().center());
    }
    // World objects need the worldToScreen function; without it there is no point to give.
    if (worldToScreen) return worldToScreen(object.Position2D());
    return std::nullopt;
}

// Answers for the last point seen, whether or not a press is under way.
bool PointerRouter::IsPointerOverUI() const {
    return UIRaycaster::IsPointerOverUI(*world_, letterbox.ScreenToCanvas(lastScreen_));
}

}  // namespace qm
