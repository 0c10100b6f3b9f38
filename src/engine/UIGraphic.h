#pragma once
// Something a UI element draws (Image, Label), and what the UI ray query hits.
// A graphic covers the rect of the UIRect on its object; without one it draws and hits nothing.

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace qm {

class UIRect;

class UIGraphic : public Component {
public:
    Color color = Color::White();
    /// Hit by the UI ray query, so it takes presses and hides what lies below from the pointer.
    bool raycastTarget = true;

    template <typename V>
    static void Fields(V& v) {
        v.Value("color", &UIGraphic::color);
        v.Value("raycastTarget", &UIGraphic::raycastTarget);
    }
    /// Set by the control that uses this graphic (pressed, disabled); multiplies the colour.
    Color tint = Color::White();

    Color DrawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    UIRect* rect() const;
    /// The graphic's rect on the canvas; empty without a UIRect.
    Rect WorldRect() const;
    bool HitTest(Vec2 canvasPoint) const;
};

}  // namespace qm
