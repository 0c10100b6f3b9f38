/*
 * Answers where a graphic lies and whether a point hits it from the UIRect on the same object,
 * looked up anew on each call.
 */
#include "engine/UIGraphic.h"

#include "engine/FindExact.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace qm {

UIRect* UIGraphic::rect() const { return FindExact<UIRect>(gameObject()); }

Rect UIGraphic::WorldRect() const {
    const UIRect* r = rect();
    return r ? r->WorldRect() : Rect{};
}

bool UIGraphic::HitTest(Vec2 canvasPoint) const {
    const UIRect* r = rect();
    return r && r->WorldRect().Contains(canvasPoint);
}

}  // namespace qm
