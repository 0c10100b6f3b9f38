#pragma once
// Base of the components the front ends draw (sprites, particle effects). Only data lives here: the
// front ends read it and draw in the order DrawList gives, so both show the same picture.

#include "engine/Component.h"

#include <vector>

namespace qm {

class World;

class Renderer : public Component {
public:
    /// Higher draws later, over lower. Within one order, farther (higher z) draws first.
    int sortingOrder = 0;

    /// Drawn now: enabled, on an active object, and with something to draw. `enabled` is the
    /// visible flag.
    bool IsVisible() const { return isActiveAndEnabled() && HasContent(); }
    /// World z of the object: its depth.
    float Depth() const;

    /// Every visible renderer of the world, back to front: lower sortingOrder first, then higher z
    /// first, then hierarchy order (parents before children, children in their order).
    static std::vector<const Renderer*> DrawList(const World& world);

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    virtual bool HasContent() const = 0;
};

}  // namespace qm
