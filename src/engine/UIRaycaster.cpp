/*
 * Finds the graphics under a canvas point by walking the draw list from its end, so what is drawn
 * last is tested first.
 */
#include "engine/UIRaycaster.h"

#include "engine/UIDrawOrder.h"
#include "engine/UIGraphic.h"

namespace qm {

std::vector<UIGraphic*> UIRaycaster::RaycastAll(const World& world, Vec2 canvasPoint) {
    const std::vector<UIGraphic*> drawn = UIDrawOrder::Graphics(world);
    std::vector<UIGraphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->HitTest(canvasPoint)) hits.push_back(*it);
    return hits;
}

UIGraphic* UIRaycaster::Raycast(const World& world, Vec2 canvasPoint) {
    // The whole draw list is built on each call, even though the search stops at the first hit.
    const std::vector<UIGraphic*> drawn = UIDrawOrder::Graphics(world);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->HitTest(canvasPoint)) return *it;
    return nullptr;
}

}  // namespace qm
