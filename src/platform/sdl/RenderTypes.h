#pragma once
// Value types shared by the 2D renderer and whoever feeds it: view mapping, depth keys, image fills,
// sprite quads and rich-text blocks.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace qm {

/// A picture uploaded to the renderer; 0 is "none" (the quad is drawn in its tint colour).
using TextureId = uint32_t;

/// Axis-aligned rectangle; in y-up spaces (x, y) is the lower-left corner, in y-down spaces the upper-left.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectF&) const = default;
};

/// Maps the caller's coordinates to output pixels (y down). A negative scaleY gives a y-up space.
/// Scales are uniform in magnitude: the letterbox and the world camera never stretch.
struct ViewTransform {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    Vec2 Inverse(Vec2 pixel) const { return {(pixel.x - offsetX) / scaleX, (pixel.y - offsetY) / scaleY}; }
    float Scale() const { return std::fabs(scaleX); }
    bool YUp() const { return scaleY < 0; }
};

/// Draw order: layer, then order within the layer, then depth (a larger depth is farther and drawn
/// first), then submission order.
struct DrawKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
};

enum class FillKind : uint8_t { None, Horizontal, Vertical, Radial360 };

/// How much of an image shows. origin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
/// Radial360 0 bottom, 1 right, 2 top, 3 left.
struct ImageFill {
    FillKind method = FillKind::None;
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
};

/// A picture placed as a parallelogram: the corner of its top-left texel and the two edge vectors
/// (picture x and picture y, both in view units). A negative scale simply turns an edge round, which
/// mirrors the picture.
struct SpriteQuad {
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    RectF uv{0, 0, 1, 1};  ///< sub-rectangle of the texture, in 0..1, y down
    Color tint = Color::White();
    ImageFill fill;

    /// Centred on `pivotPoint` (pivot 0.5, 0.5 is the middle), rotated by degrees counter-clockwise as
    /// seen on screen, scaled by `scale` (negative x mirrors). `yUp` says how the view's y runs.
    /// Pivot (0, 0) is the picture's bottom-left corner, (1, 1) its top-right.
    static SpriteQuad Place(Vec2 pivotPoint, Vec2 size, float rotationDeg, Vec2 scale, bool yUp,
                            Vec2 pivot = {0.5f, 0.5f}) {
        const float c = std::cos(rotationDeg * kDeg2Rad), s = std::sin(rotationDeg * kDeg2Rad);
        const float w = size.x * scale.x, h = size.y * scale.y;
        const float flip = yUp ? 1.0f : -1.0f;  // y-up vectors turned into the view's y
        SpriteQuad q;
        q.axisX = Vec2{w * c, w * s * flip};
        q.axisY = Vec2{h * s, -h * c * flip};
        // Offset of the top-left texel from the pivot, in y-up units before rotation.
        const float lx = -pivot.x * w, ly = (1 - pivot.y) * h;
        q.origin = pivotPoint + Vec2{lx * c - ly * s, (lx * s + ly * c) * flip};
        return q;
    }
};

/// One stretch of text with one colour and animation, as rich-text markup yields it (RichTextRun).
/// Animated characters move by RichText::AnimationOffset, as in every front end.
struct TextRun {
    std::string text;
    Color color = Color::White();
    bool bounce = false;
    bool shake = false;
    /// Index of the run's first character in the whole text; -1 counts on from the runs before.
    int firstChar = -1;
};

enum class TextAlignX : uint8_t { Left, Center, Right };
enum class TextAlignY : uint8_t { Top, Middle, Bottom };

struct TextBlock {
    std::vector<TextRun> runs;
    std::string font;       ///< a FontLibrary name; empty means the library's default
    float fontSize = 32;    ///< in view units
    RectF box;              ///< in view units
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool wrap = false;      ///< break lines at spaces to stay inside the box width
    bool bestFit = false;   ///< shrink (down to minFontSize) until the text fits the box
    float minFontSize = 10;
    float lineSpacing = 1;  ///< multiple of the font's line height
    float alpha = 1;        ///< multiplies every run's alpha (fading panels)
    float outline = 0;      ///< outline width in view units, 0 for none
    Color outlineColor = Color::Rgb(0, 0, 0);
    double time = 0;        ///< animation clock for <bounce> and <shake>, in seconds
};

}  // namespace qm
