/*
 * Works out a canvas's place by walking up its parents at each call, so enabling, disabling or
 * reparenting a canvas needs no update here. Only roots rebuild layout, on behalf of the canvases
 * nested in them.
 */
#include "engine/Canvas.h"

#include "engine/Camera.h"
#include "engine/FindExact.h"
#include "engine/LayoutRebuilder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/UIDrawOrder.h"

namespace qm {

Rect Canvas::rect() const {
    const Vec2 size = Letterbox(Camera::ScreenSize(world()), referenceResolution).canvasSize();
    return {0, 0, size.x, size.y};
}

namespace {
Canvas* EnclosingCanvas(const SceneObject& object) {
    for (SceneObject* p = object.parent(); p; p = p->parent())
        if (auto* c = FindExact<Canvas>(*p); c && c->enabled()) return c;
    return nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const { return EnclosingCanvas(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* up = EnclosingCanvas(root->gameObject())) root = up;
    return root;
}

// The loop needs no null check: a root counts as a sorting canvas, so the climb stops there at the
// latest.
const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->IsSortingCanvas()) c = EnclosingCanvas(c->gameObject());
    return *c;
}

void Canvas::LateUpdate() {
    if (!IsRootCanvas()) return;
    sinceLayout_ += time().unscaledDeltaTime;
    // 0.999 lets a 1/60 s step that rounds slightly short still pass: the limit is about 0.01665
    // s, not 0.01667.
    if (laidOut_ && sinceLayout_ < kLayoutInterval * 0.999f) return;
    laidOut_ = true;
    sinceLayout_ = 0;
    LayoutRebuilder::ForceRebuildLayout(gameObject());
}

void Canvas::ForceUpdateCanvases(World& world) {
    for (Canvas* c : UIDrawOrder::Canvases(world))
        if (c->IsRootCanvas()) LayoutRebuilder::ForceRebuildLayout(c->gameObject());
}

}  // namespace qm
