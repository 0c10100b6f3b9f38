#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle.
//
// anchorMin and anchorMax are points of the parent rect (0 … 1 on each axis); equal anchors pin the
// element to a point, apart anchors stretch it with the parent. pivot is the element's own point
// (0 … 1) that anchoredPosition places relative to the anchors' reference point, and about which it
// scales. The size is the anchors' span in the parent plus sizeDelta.
//
// The parent rect is that of the nearest ancestor with a UIRect, or of the canvas above (objects
// without either in between are passed over). Elements are placed by this component alone:
// the scene object's localPosition is not used, its localScale is (about the pivot); rotation is for
// drawing only and does not turn the rect. Canvas units: lower-left origin, y up.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace qm {

class Canvas;

class UIRect final : public ComponentOf<UIRect> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    /// Layout groups pass over this element.
    bool ignoreLayout = false;

    /// The scene's UIRect reader adds "stretch" (anchors 0 to 1, no size delta) before these and
    /// "anchor" (both anchors at one point) after them.
    template <typename V>
    static void Fields(V& v) {
        v.Value("anchorMin", &UIRect::anchorMin);
        v.Value("anchorMax", &UIRect::anchorMax);
        v.Value("pivot", &UIRect::pivot);
        v.Value("anchoredPosition", &UIRect::anchoredPosition);
        v.Value("sizeDelta", &UIRect::sizeDelta);
        v.Value("ignoreLayout", &UIRect::ignoreLayout);
    }

    /// Scale and offset from this element's own space (origin at its pivot) to canvas units.
    struct Mapping {
        Vec2 scale{1, 1};
        Vec2 offset{};
        Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    };
    struct Frame {
        Rect local;  ///< own rect in own space: (-pivot * size, size)
        Mapping toCanvas;
    };

    Vec2 Size() const { return ComputeFrame().local.size(); }
    Rect LocalRect() const { return ComputeFrame().local; }
    /// The rect on the canvas, after the scales of the element and its ancestors.
    Rect WorldRect() const;
    /// Where the pivot lies on the canvas.
    Vec2 WorldPivot() const { return ComputeFrame().toCanvas.offset; }
    Frame ComputeFrame() const;

    /// Keeps the anchors: sizeDelta takes up what the anchors' span does not give.
    void SetSize(Vec2 size);
    /// Moves the pivot to this canvas point (nothing when an ancestor is scaled to zero).
    void SetWorldPosition(Vec2 canvasPoint);
    /// Stretches over the whole parent rect.
    void FillParent();
    /// Pins to the parent's top-left corner at `offset` (x right, y down) with this size; used by
    /// layout groups.
    void PlaceFromTopLeft(Vec2 offset, Vec2 size);

    /// The nearest canvas at or above this element.
    Canvas* canvas() const;

private:
    struct ParentSpace {
        Rect rect;
        Mapping toCanvas;
    };
    ParentSpace Parent() const;
};

}  // namespace qm
