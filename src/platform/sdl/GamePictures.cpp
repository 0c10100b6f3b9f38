#include "platform/sdl/GamePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace qm {
namespace {

constexpr int kSamples = 4;  // per axis: smooth edges without a rasteriser

/// Paints a picture whose colour at a point (0..1 across, 0..1 down) `shade` gives, transparent
/// where it gives nothing; each pixel averages kSamples x kSamples points.
PixelImage Paint(int size, const std::function<std::optional<Color>(float, float)>& shade) {
    size = std::max(size, 8);
    PixelImage image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (static_cast<float>(x) + (sx + 0.5f) / kSamples) / static_cast<float>(size);
                    const float v = (static_cast<float>(y) + (sy + 0.5f) / kSamples) / static_cast<float>(size);
                    if (const auto c = shade(u, v)) {
                        r += c->r * c->a;
                        g += c->g * c->a;
                        b += c->b * c->a;
                        a += c->a;
                    }
                }
            const float n = kSamples * kSamples;
            image.Set(x, y, a > 0 ? Color{r / a, g / a, b / a, a / n} : Color{0, 0, 0, 0});
        }
    return image;
}

float Distance(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }

/// Inside the convex polygon given clockwise on the screen (y down).
bool Inside(float u, float v, const std::vector<std::pair<float, float>>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        const auto [x0, y0] = points[i];
        const auto [x1, y1] = points[(i + 1) % points.size()];
        if ((x1 - x0) * (v - y0) - (y1 - y0) * (u - x0) < 0) return false;
    }
    return true;
}

}  // namespace

PixelImage GamePictures::Coin(int size) {
    return Paint(size, [](float u, float v) -> std::optional<Color> {
        const float d = Distance(u, v, 0.5f, 0.5f);
        if (d > 0.48f) return std::nullopt;
        if (d > 0.41f) return Color::Rgb(166, 111, 0);             // rim
        if (std::fabs(d - 0.31f) < 0.025f) return Color::Rgb(214, 150, 20);  // the stamped ring
        // Lit from the top left.
        const float light = std::clamp(0.5f - (u + v - 1.0f) * 0.6f, 0.0f, 1.0f);
        return Color{1.0f, 0.72f + 0.12f * light, 0.2f + 0.25f * light, 1};
    });
}

PixelImage GamePictures::Gem(int size) {
    // A brilliant seen from the side: a flat table, the crown's two slopes and the pointed pavilion.
    const std::vector<std::pair<float, float>> outline = {{0.28f, 0.14f}, {0.72f, 0.14f}, {0.96f, 0.38f},
                                                          {0.5f, 0.92f},  {0.04f, 0.38f}};
    return Paint(size, [outline](float u, float v) -> std::optional<Color> {
        if (!Inside(u, v, outline)) return std::nullopt;
        // A thin dark edge along the outline reads on light and dark ground alike.
        std::vector<std::pair<float, float>> inner;
        for (const auto& [x, y] : outline) inner.emplace_back(0.5f + (x - 0.5f) * 0.9f, 0.47f + (y - 0.47f) * 0.9f);
        if (!Inside(u, v, inner)) return Color::Rgb(20, 110, 150);
        if (v < 0.38f) return u < 0.5f ? Color::Rgb(170, 240, 255) : Color::Rgb(120, 220, 250);  // crown
        if (u < 0.36f) return Color::Rgb(40, 170, 220);
        if (u > 0.64f) return Color::Rgb(30, 140, 200);
        return Color::Rgb(70, 200, 240);  // pavilion
    });
}

PixelImage GamePictures::Zombie(int size) {
    return Paint(size, [](float u, float v) -> std::optional<Color> {
        const float d = Distance(u, v, 0.5f, 0.52f);
        if (d > 0.46f) return std::nullopt;
        if (d > 0.41f) return Color::Rgb(50, 80, 40);
        if (Distance(u, v, 0.34f, 0.44f) < 0.08f || Distance(u, v, 0.64f, 0.42f) < 0.1f) return Color::Rgb(235, 230, 200);
        if (Distance(u, v, 0.35f, 0.45f) < 0.035f || Distance(u, v, 0.63f, 0.43f) < 0.04f) return Color::Rgb(30, 20, 20);
        if (v > 0.66f && v < 0.72f && u > 0.32f && u < 0.7f) return Color::Rgb(60, 30, 30);  // the mouth
        return Color::Rgb(128, 176, 100);
    });
}

std::vector<std::pair<std::string, PixelImage>> GamePictures::All(int size) {
    return {{"coin", Coin(size)}, {"gem", Gem(size)}, {"zombie", Zombie(size)}};
}

}  // namespace qm
