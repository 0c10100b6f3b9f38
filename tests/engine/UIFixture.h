#pragma once
// A world with one root canvas, a pointer router on a window of the canvas size, and helpers to
// place UI elements and fake world colliders by their rects.

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/PointerRouter.h"
#include "engine/UIRect.h"
#include "engine/World.h"

#include <string>
#include <utility>
#include <vector>

namespace qm::test {

class UIScene {
public:
    UIScene() : router(world) {
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        router.worldTarget = [this](Vec2 screen) -> SceneObject* {
            const Vec2 p = router.letterbox.ScreenToCanvas(screen);  // no camera: world = canvas units
            for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
                SceneObject* o = it->first.Get();
                if (o && o->activeInHierarchy() && it->second.Contains(p)) return o;
            }
            return nullptr;
        };
    }

    /// An element pinned by its lower-left corner at r.x, r.y of the parent (default: the canvas).
    SceneObject* Element(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent ? parent : canvasObject);
        auto* rect = o->AddComponent<UIRect>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = r.min();
        rect->sizeDelta = r.size();
        return o;
    }
    Image* Panel(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        return Element(name, r, parent)->AddComponent<Image>();
    }
    /// A world object hit by presses inside `area` (canvas units); later ones lie on top.
    SceneObject* WorldThing(const std::string& name, Rect area) {
        SceneObject* o = world.CreateObject(name);
        colliders.emplace_back(ObjectRef(o), area);
        return o;
    }

    /// Window point of a canvas point.
    Vec2 At(Vec2 canvasPoint) const { return router.letterbox.CanvasToScreen(canvasPoint); }
    void Tap(Vec2 canvasPoint) { router.Tap(At(canvasPoint)); }
    void TapOn(const SceneObject& o) { router.Tap(*router.TapPointOf(o)); }

    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    PointerRouter router;
    std::vector<std::pair<ObjectRef, Rect>> colliders;
};

}  // namespace qm::test
