/*
 * Draws part of a picture into a new image, placed by two edge vectors, tinted and optionally cut
 * by a partial fill. Bake clips the area, sizes the output to the placed shape and, for strong
 * shrinking, first averages the source down by halves. It then walks the output pixels, maps each
 * back into the source and blends the four nearest texels. Sums are kept in premultiplied colour
 * and divided by alpha at the end, so the result holds straight colours. Its offset tells where
 * the image's corner lies relative to the origin of the two edges.
 */
#include "platform/sdl/PictureTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qm {
namespace {
// A picture with premultiplied colours in floats, for filtering without dark fringes.
struct Premultiplied {
    int w = 0, h = 0;
    std::vector<float> px;  // r, g, b, a
    const float* At(int x, int y) const { return px.data() + (static_cast<size_t>(y) * w + x) * 4; }
};

// Does no bounds checks of its own: the area must already be clipped to the picture, as Bake does.
Premultiplied FromArea(const PixelImage& image, PictureTransform::Area a) {
    Premultiplied out{a.w, a.h, std::vector<float>(static_cast<size_t>(a.w) * a.h * 4)};
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const uint8_t* p = image.At(a.x + x, a.y + y);
            float* o = out.px.data() + (static_cast<size_t>(y) * a.w + x) * 4;
            const float alpha = p[3] / 255.0f;
            o[0] = p[0] / 255.0f * alpha, o[1] = p[1] / 255.0f * alpha, o[2] = p[2] / 255.0f * alpha, o[3] = alpha;
        }
    return out;
}

Premultiplied Halve(const Premultiplied& in) {
    // Sizes round up so an odd last row or column is kept: a width of 5 becomes 3, and the third
    // pixel averages only column 4.
    Premultiplied out{std::max(1, (in.w + 1) / 2), std::max(1, (in.h + 1) / 2), {}};
    out.px.assign(static_cast<size_t>(out.w) * out.h * 4, 0.0f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float* o = out.px.data() + (static_cast<size_t>(y) * out.w + x) * 4;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= in.w || sy >= in.h) continue;
                    const float* p = in.At(sx, sy);
                    for (int k = 0; k < 4; ++k) o[k] += p[k];
                    ++n;
                }
            // Divides by the texels actually found, so border pixels do not darken. The count is
            // at least 1, because 2 * x and 2 * y stay inside the input.
            for (int k = 0; k < 4; ++k) o[k] /= static_cast<float>(n);
        }
    return out;
}
}  // namespace

bool PictureTransform::FillShows(const ImageFill& fill, float s, float t) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    switch (fill.method) {
        case FillKind::None: return true;
        // Origin 1 fills from the right edge: an amount of 0.25 shows s from 0.75 up. Other
        // origins fill from the left.
        case FillKind::Horizontal: return fill.origin == 1 ? s >= 1 - amount : s <= amount;
        // Origin 1 fills from the top, other origins from the bottom, as t grows downwards.
        case FillKind::Vertical: return fill.origin == 1 ? t <= amount : t >= 1 - amount;
        case FillKind::Radial360: {
            if (amount >= 1) return true;
            constexpr float kPi = std::numbers::pi_v<float>;
            static constexpr float kStart[] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
            // Angles grow clockwise on a y-down picture.
            float delta = std::atan2(t - 0.5f, s - 0.5f) - kStart[std::clamp(fill.origin, 0, 3)];
            if (!fill.clockwise) delta = -delta;
            // Brings the angle into one turn from the start. For a point straight left of the
            // centre with origin 2 (top), clockwise gives three quarters of a turn, so it shows
            // from an amount of 0.75; counterclockwise it shows from 0.25.
            delta = std::fmod(delta, 2 * kPi);
            if (delta < 0) delta += 2 * kPi;
            return delta <= amount * 2 * kPi;
        }
    }
    return true;
}

PictureTransform::Baked PictureTransform::Bake(const PixelImage& image, Area area, Vec2 ax, Vec2 ay, Color tint,
                                               ImageFill fill) {
    // The corner is clamped before the size, because the room left for the size depends on it.
    area.x = std::clamp(area.x, 0, image.width);
    area.y = std::clamp(area.y, 0, image.height);
    area.w = std::clamp(area.w, 0, image.width - area.x);
    area.h = std::clamp(area.h, 0, image.height - area.y);
    Baked baked;
    // The determinant is the signed area of the placed shape. Near zero the edges are parallel or
    // have no length, the mapping cannot be inverted, and the result stays empty.
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (area.w == 0 || area.h == 0 || std::fabs(det) < 1e-6f) return baked;

    // Bounding box of the placed quad, one pixel wider each way for the smoothed edge.
    const float xs[] = {0, ax.x, ay.x, ax.x + ay.x}, ys[] = {0, ax.y, ay.y, ax.y + ay.y};
    // Edges may point in negative directions, so these can be well below zero. Edges (10, 0) and
    // (0, 10) give -1 to 11, an image 12 pixels wide.
    const int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1;
    const int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) - 1;
    const int x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1;
    const int y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1;
    baked.offsetX = x0;
    baked.offsetY = y0;
    baked.image = PixelImage(x1 - x0, y1 - y0);

    // Texels per output pixel along each edge; when shrinking by more than two, average the source
    // down first (in premultiplied floats). Otherwise taps read the picture itself.
    const float shrinkX = static_cast<float>(area.w) / ax.Length(), shrinkY = static_cast<float>(area.h) / ay.Length();
    // The less shrunk axis decides, since halving works on both axes at once and would blur that
    // one too much.
    float shrink = std::min(shrinkX, shrinkY);
    Premultiplied level;
    const bool reduced = shrink > 2.0f && area.w > 1 && area.h > 1;
    if (reduced) {
        level = FromArea(image, area);
        // With 400 texels going to 50 pixels on both axes, shrink runs 8, 4, 2 and stops at 100
        // texels, a ratio the four taps can cover.
        while (shrink > 2.0f && level.w > 1 && level.h > 1) {
            level = Halve(level);
            shrink *= 0.5f;
        }
    }
    // The reduced level is already cropped and starts at 0, while direct reads of the picture must
    // add the area's corner.
    const int levelW = reduced ? level.w : area.w, levelH = reduced ? level.h : area.h;

    // Output point P = s * ax + t * ay, with (s, t) in 0..1 over the area.
    const float ia = ay.y / det, ib = -ay.x / det, ic = -ax.y / det, id = ax.x / det;
    const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f),
                tb = std::clamp(tint.b, 0.0f, 1.0f), ta = std::clamp(tint.a, 0.0f, 1.0f);
    constexpr float kByte = 1.0f / 255.0f;
    // Taps outside the source add nothing, which fades the shape's edges to transparent. Both
    // branches add premultiplied colour, so the code after them need not know which source was
    // read.
    const auto tap = [&](int u, int v, float weight, float* acc) {
        if (u < 0 || v < 0 || u >= levelW || v >= levelH || weight <= 0) return;
        if (reduced) {
            const float* p = level.At(u, v);
            for (int k = 0; k < 4; ++k) acc[k] += p[k] * weight;
            return;
        }
        const uint8_t* p = image.At(area.x + u, area.y + v);
        const float alpha = static_cast<float>(p[3]) * kByte * weight;
        acc[0] += static_cast<float>(p[0]) * kByte * alpha;
        acc[1] += static_cast<float>(p[1]) * kByte * alpha;
        acc[2] += static_cast<float>(p[2]) * kByte * alpha;
        acc[3] += alpha;
    };
    const auto byte = [](float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int j = 0; j < baked.image.height; ++j)
        for (int i = 0; i < baked.image.width; ++i) {
            // Samples at pixel centres, relative to the same origin as the edge vectors.
            const float px = static_cast<float>(x0 + i) + 0.5f, py = static_cast<float>(y0 + j) + 0.5f;
            const float s = ia * px + ib * py, t = ic * px + id * py;
            // Subtracting a half makes whole numbers fall on texel centres: with 10 texels, s =
            // 0.05 gives u = 0, exactly the first texel.
            const float u = s * static_cast<float>(levelW) - 0.5f, v = t * static_cast<float>(levelH) - 0.5f;
            if (u < -1 || v < -1 || u > static_cast<float>(levelW) || v > static_cast<float>(levelH)) continue;
            // Pixels of the soft border lie slightly outside 0..1; clamping gives them the same
            // fill decision as the edge they belong to.
            if (fill.method != FillKind::None && !FillShows(fill, std::clamp(s, 0.0f, 1.0f), std::clamp(t, 0.0f, 1.0f)))
                continue;
            // Floor, not a plain cast: u = -0.3 must give texel -1 with fraction 0.7, where a cast
            // would give 0 and a negative fraction.
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
            float acc[4] = {0, 0, 0, 0};
            tap(u0, v0, (1 - fu) * (1 - fv), acc);
            tap(u0 + 1, v0, fu * (1 - fv), acc);
            tap(u0, v0 + 1, (1 - fu) * fv, acc);
            tap(u0 + 1, v0 + 1, fu * fv, acc);
            // Almost no coverage: skipping avoids dividing by a value near zero.
            if (acc[3] <= 1e-4f) continue;
            uint8_t* o = baked.image.At(i, j);
            // Dividing by alpha restores the straight colour. A half-covered opaque red sums to
            // 0.5 red and 0.5 alpha, and with a white opaque tint is stored as full red with alpha
            // 128.
            o[0] = byte(acc[0] / acc[3] * tr);
            o[1] = byte(acc[1] / acc[3] * tg);
            o[2] = byte(acc[2] / acc[3] * tb);
            o[3] = byte(acc[3] * ta);
        }
    return baked;
}

}  // namespace qm
