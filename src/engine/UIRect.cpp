/*
 * Works out where a UI element lies by walking up its ancestors on each call; no result is cached,
 * so a changed anchor or scale shows in the next query. Parent() supplies the reference rect and
 * its mapping to the canvas, ComputeFrame() builds the element's own from them, and the setters
 * solve the same equations backwards for sizeDelta or anchoredPosition.
 */
#include "engine/UIRect.h"

#include "engine/Canvas.h"
#include "engine/FindExact.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {
constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

UIRect::ParentSpace UIRect::Parent() const {
    for (SceneObject* p = gameObject().parent(); p; p = p->parent()) {
        // Tested before Canvas, so an object carrying both counts by its UIRect; ComputeFrame then
        // recurses upwards through Parent().
        if (auto* r = FindExact<UIRect>(*p)) {
            const Frame f = r->ComputeFrame();
            return {f.local, f.toCanvas};
        }
        if (auto* c = FindExact<Canvas>(*p)) return {c->rect(), {}};
    }
    return {Rect{0, 0, Letterbox::kCanvasSize.x, Letterbox::kCanvasSize.y}, {}};  // not under a canvas
}

UIRect::Frame UIRect::ComputeFrame() const {
    const ParentSpace parent = Parent();
    const Vec2 size = Mul(parent.rect.size(), anchorMax - anchorMin) + sizeDelta;
    // A parent spanning -100 to 100 with anchors 0 and 1, pivot 0.5 and anchoredPosition 10 gives
    // -100 + 100 + 10 = 10.
    const Vec2 pivotInParent =
        parent.rect.min() + Mul(parent.rect.size(), Lerp(anchorMin, anchorMax, pivot)) + anchoredPosition;
    const Vec3& s = gameObject().localScale();
    Frame f;
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    f.toCanvas.scale = Mul(parent.toCanvas.scale, Vec2{s.x, s.y});
    // Mapped with the parent's scale, not the element's own, so scaling an element leaves its
    // pivot in place.
    f.toCanvas.offset = parent.toCanvas.Apply(pivotInParent);
    return f;
}

Rect UIRect::WorldRect() const {
    const Frame f = ComputeFrame();
    return Rect::FromCorners(f.toCanvas.Apply(f.local.min()), f.toCanvas.Apply(f.local.max()));
}

void UIRect::SetSize(Vec2 size) { sizeDelta = size - Mul(Parent().rect.size(), anchorMax - anchorMin); }

void UIRect::SetWorldPosition(Vec2 canvasPoint) {
    const ParentSpace parent = Parent();
    const Vec2 scale = parent.toCanvas.scale;
    // The division below has no answer for a zero scale, so anchoredPosition stays as it was.
    if (scale.x == 0 || scale.y == 0) return;
    const Vec2 inParent{(canvasPoint.x - parent.toCanvas.offset.x) / scale.x,
                        (canvasPoint.y - parent.toCanvas.offset.y) / scale.y};
    anchoredPosition =
        inParent - parent.rect.min() - Mul(parent.rect.size(), Lerp(anchorMin, anchorMax, pivot));
}

void UIRect::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void UIRect::PlaceFromTopLeft(Vec2 offset, Vec2 size) {
    anchorMin = anchorMax = {0, 1};
    sizeDelta = size;
    // With pivot 0.5, offset (10, 5) and size 40 by 20 this gives (30, -15): the pivot's distance
    // from the corner, y negated because canvas y points up.
    anchoredPosition = {offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y)};
}

Canvas* UIRect::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace qm
