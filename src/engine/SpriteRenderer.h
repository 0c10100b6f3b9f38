#pragma once
// Draws a sprite at its object: position, rotation and scale from the transform (a negative scale
// mirrors it, as flipX does), tinted by `color`.

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace qm {

class SpriteRenderer final : public ComponentOf<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite shown, int order = 0) : sprite(std::move(shown)) { sortingOrder = order; }

    Sprite sprite;
    Color color = Color::White();  ///< tint, multiplied into the sprite's colours
    bool flipX = false;
    bool flipY = false;

private:
    bool HasContent() const override { return !sprite.IsEmpty(); }
};

}  // namespace qm
