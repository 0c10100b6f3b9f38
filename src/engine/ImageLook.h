#pragma once
// A picture as the UI shows it: a named picture, or the shape and colour drawn in its place. Menus
// that swap what an image shows (a reward kind, a tower level) keep a list of these.

#include "engine/FieldTable.h"
#include "engine/Image.h"
#include "engine/Math.h"

#include <string>

namespace qm {

struct ImageLook {
    std::string sprite;
    ImageShape shape = ImageShape::Rectangle;
    Color color = Color::White();

    template <typename V>
    static void Fields(V& v) {
        v.Value("sprite", &ImageLook::sprite);
        v.Enum("shape", &ImageLook::shape, kImageShapes);
        v.Value("color", &ImageLook::color);
    }

    static ImageLook Of(const Image& image) { return {image.sprite, image.shape, image.color}; }
    void ApplyTo(Image& image) const {
        image.sprite = sprite;
        image.shape = shape;
        image.color = color;
    }
    bool operator==(const ImageLook&) const = default;
};

}  // namespace qm
