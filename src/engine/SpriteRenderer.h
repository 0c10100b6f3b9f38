#pragma once
// Draws a sprite at its object: position, rotation and scale from the transform (a negative scale
// mirrors it, as flipX does), tinted by `color`.

#include "engine/FieldTable.h"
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

    template <typename V>
    static void Fields(V& v) {
        v.Value("sprite", &SpriteRenderer::sprite);
        v.Value("color", &SpriteRenderer::color);
        v.Value("flipX", &SpriteRenderer::flipX);
        v.Value("flipY", &SpriteRenderer::flipY);
        v.Value("sortingOrder", &SpriteRenderer::sortingOrder);
    }

private:
    bool HasContent() const override { return !sprite.IsEmpty(); }
};

}  // namespace qm
