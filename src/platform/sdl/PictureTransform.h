#pragma once
// Bakes a picture the way it will appear on screen: placed by two edge vectors (turned, mirrored,
// scaled), tinted, at exactly its size in output pixels. SDL's software renderer copies an upright,
// unscaled, untinted picture many times faster than it draws a scaled, tinted or turned one, so the
// renderer draws sprites from baked copies it keeps while they stay the same.

#include "engine/Math.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/RenderTypes.h"

namespace qm {

class PictureTransform {
public:
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Baked {
        PixelImage image;
        /// Output pixel of the baked picture's top-left corner, relative to the quad's origin.
        int offsetX = 0, offsetY = 0;
    };

    /// The `area` of `image` drawn with its top-left texel corner at the origin and its edges along
    /// `axisX` and `axisY` (in output pixels, y down), multiplied by `tint`. Edges are smoothed;
    /// shrinking by more than half first averages texels down, so small copies do not sparkle. Only
    /// the part the fill shows is kept. An edge of zero length gives an empty picture.
    static Baked Bake(const PixelImage& image, Area area, Vec2 axisX, Vec2 axisY, Color tint, ImageFill fill = {});
    /// Whether the fill shows the point (s, t) of the picture (0..1 each, t down).
    static bool FillShows(const ImageFill& fill, float s, float t);
};

}  // namespace qm
