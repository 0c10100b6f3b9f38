/*
 * Collects the visible renderers by walking the object tree with an explicit stack, then sorts
 * them into drawing order.
 */
#include "engine/Renderer.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

float Renderer::Depth() const { return gameObject().Position().z; }

std::vector<const Renderer*> Renderer::DrawList(const World& world) {
    struct Entry {
        const Renderer* renderer;
        int order;
        float z;
    };
    std::vector<Entry> entries;
    std::vector<const SceneObject*> stack;
    const auto roots = world.Roots();
    // Pushed in reverse, as children are below, because the stack pops the last one first; this
    // keeps hierarchy order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Skips the object's whole subtree too, as its children are never pushed.
        if (!o->TakesPart()) continue;
        for (const auto& c : o->components())
            if (const auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->IsVisible())
                entries.push_back({r, r->sortingOrder, r->Depth()});
        for (size_t i = o->childCount(); i-- > 0;)
            if (const SceneObject* child = o->GetChild(i)) stack.push_back(child);
    }
    // The sort must be stable: renderers equal in order and z keep the hierarchy order of the
    // walk.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
    std::vector<const Renderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

}  // namespace qm
