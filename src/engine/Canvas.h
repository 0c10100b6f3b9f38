#pragma once
// The root of a UI tree: a portrait surface of 720 x 1280 units, scaled to fit the window.
//
// Draw order: canvases that sort on their own (one with no canvas above it, or one that overrides
// sorting) are drawn by sortingOrder, ties in hierarchy order; inside one, graphics are drawn in
// hierarchy order (parents before children, children in sibling order). A canvas on an object that
// also has a UIRect is laid out as that rect (a list that must draw on top of its neighbours);
// otherwise it spans the whole reference resolution, lower-left corner at (0, 0).
//
// The root canvases bring the layout of their trees up to date in LateUpdate, at most once per 1/60 s
// of real time, so that the many sub-steps of a frame at high game speed do not each pay for it.
// Front ends call ForceUpdateCanvases once per frame before drawing; the pointer router does before
// it looks for what a press hits; code that reads positions right after a change calls
// ForceRebuildLayout.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Letterbox.h"
#include "engine/Rect.h"

namespace qm {

class Canvas final : public ComponentOf<Canvas> {
public:
    Vec2 referenceResolution = Letterbox::kCanvasSize;
    int sortingOrder = 0;
    /// A canvas inside another one draws in its parent's order unless it overrides sorting.
    bool overrideSorting = false;

    template <typename V>
    static void Fields(V& v) {
        v.Value("referenceResolution", &Canvas::referenceResolution);
        v.Value("sortingOrder", &Canvas::sortingOrder);
        v.Value("overrideSorting", &Canvas::overrideSorting);
    }

    /// The canvas in its units: the reference resolution grown to the window's shape (Letterbox).
    Rect rect() const;
    /// Screen pixels per canvas unit for the last window size given to FitScreen.
    float scaleFactor() const { return scaleFactor_; }
    void FitScreen(Vec2 screenSize) { scaleFactor_ = Letterbox(screenSize, referenceResolution).scale(); }

    /// No enabled canvas lies above this one.
    bool IsRootCanvas() const;
    bool IsSortingCanvas() const { return IsRootCanvas() || overrideSorting; }
    /// The outermost enabled canvas of this tree (this one when it is a root).
    Canvas* rootCanvas();
    /// The canvas whose sortingOrder this one draws with.
    const Canvas& sortingCanvas() const;

    static constexpr float kLayoutInterval = 1.0f / 60.0f;

    void Awake() override { laidOut_ = false; }
    void LateUpdate() override;

    /// Lays out every active canvas now.
    static void ForceUpdateCanvases(World& world);

private:
    float scaleFactor_ = 1;
    bool laidOut_ = false;
    float sinceLayout_ = 0;  // real seconds
};

}  // namespace qm
