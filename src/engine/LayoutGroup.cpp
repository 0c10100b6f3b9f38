/*
 * Collects the children a layout places, reading the hierarchy afresh on each call, and hands
 * rebuilds of the whole subtree to LayoutRebuilder.
 */
#include "engine/LayoutGroup.h"

#include "engine/FindExact.h"
#include "engine/LayoutRebuilder.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace qm {

void LayoutGroup::ForceRebuildLayout() { LayoutRebuilder::ForceRebuildLayout(gameObject()); }

std::vector<UIRect*> LayoutGroup::LayoutChildren() const {
    std::vector<UIRect*> out;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        const SceneObject* child = gameObject().GetChild(i);
        // A child already marked for destruction gives up its place at once, so the others do not
        // leave a gap for it.
        if (!child || !child->activeSelf() || child->IsBeingDestroyed()) continue;
        if (auto* r = FindExact<UIRect>(*child); r && !r->ignoreLayout) out.push_back(r);
    }
    return out;
}

UIRect* LayoutGroup::rect() const { return FindExact<UIRect>(gameObject()); }

}  // namespace qm
