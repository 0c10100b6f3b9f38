/*
 * Paints discs and rings pixel by pixel, turning each pixel centre's distance from the edge into
 * alpha.
 */
#include "platform/sdl/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace qm {

// An edge through the centre gives 0.5; half a pixel inside gives 1.
float ShapePainter::Coverage(float distance) { return std::clamp(distance + 0.5f, 0.0f, 1.0f); }

// This thickness makes the inner radius negative, so no hole is cut.
PixelImage ShapePainter::Disc(int diameter) { return Ring(diameter, static_cast<float>(diameter)); }

PixelImage ShapePainter::Ring(int diameter, float thickness) {
    diameter = std::max(diameter, 1);
    PixelImage image(diameter, diameter);
    const float radius = diameter * 0.5f;
    const float inner = radius - std::max(thickness, 0.0f);
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = Coverage(radius - d);
            // Diameter 10 and thickness 2 give inner 3: alpha is 0.5 at distance 3, 1 at 4.
            if (inner > 0) a *= 1.0f - Coverage(inner - d);
            image.Set(x, y, Color{1, 1, 1, a});
        }
    }
    return image;
}

}  // namespace qm
