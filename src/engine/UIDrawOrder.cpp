/*
 * Builds the back-to-front draw list by walking the scene tree, first for the sorting canvases and
 * then below each of them for its graphics. Both walks take a parent before its children and
 * siblings in order. A nested sorting canvas is left out of the outer canvas's part and gets its
 * own, so no graphic is listed twice.
 */
#include "engine/UIDrawOrder.h"

#include "engine/Canvas.h"
#include "engine/FindExact.h"
#include "engine/UIGraphic.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

namespace {

Canvas* SortingCanvasOn(const SceneObject& object) {
    auto* c = FindExact<Canvas>(object);
    return c && c->enabled() && c->IsSortingCanvas() ? c : nullptr;
}

void CollectCanvases(const SceneObject& object, std::vector<Canvas*>& out) {
    // An object that does not take part hides its whole subtree.
    if (!object.TakesPart()) return;
    if (Canvas* c = SortingCanvasOn(object)) out.push_back(c);
    for (size_t i = 0; i < object.childCount(); ++i)
        if (const SceneObject* child = object.GetChild(i)) CollectCanvases(*child, out);
}

void CollectGraphics(const SceneObject& object, const Canvas& owner, std::vector<UIGraphic*>& out) {
    if (!object.TakesPart()) return;
    // The owner is let through because the walk starts at its own object, which would otherwise
    // stop it at once.
    if (Canvas* c = SortingCanvasOn(object); c && c != &owner) return;  // drawn with its own order
    for (const auto& component : object.components())
        if (auto* g = dynamic_cast<UIGraphic*>(component.get()); g && g->enabled()) out.push_back(g);
    for (size_t i = 0; i < object.childCount(); ++i)
        if (const SceneObject* child = object.GetChild(i)) CollectGraphics(*child, owner, out);
}

}  // namespace

std::vector<Canvas*> UIDrawOrder::Canvases(const World& world) {
    std::vector<Canvas*> out;
    for (const SceneObject* root : world.Roots()) CollectCanvases(*root, out);
    // Stable, so equal orders keep their hierarchy order: A, B, C with orders 1, 0, 0 become B, C,
    // A.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<UIGraphic*> UIDrawOrder::Graphics(const Canvas& canvas) {
    std::vector<UIGraphic*> out;
    CollectGraphics(canvas.gameObject(), canvas, out);
    return out;
}

std::vector<UIGraphic*> UIDrawOrder::Graphics(const World& world) {
    std::vector<UIGraphic*> out;
    for (const Canvas* canvas : Canvases(world)) {
        const auto part = Graphics(*canvas);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace qm
