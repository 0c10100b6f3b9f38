#include "engine/UIGraphic.h"

#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace qm {

UIRect* UIGraphic::rect() const { return gameObject().GetComponent<UIRect>(); }

Rect UIGraphic::WorldRect() const {
    const UIRect* r = rect();
    return r ? r->WorldRect() : Rect{};
}

bool UIGraphic::HitTest(Vec2 canvasPoint) const {
    const UIRect* r = rect();
    return r && r->WorldRect().Contains(canvasPoint);
}

}  // namespace qm
