/*
 * Bakes small pictures onto quads and reads back the pixels that would appear on screen. Bake
 * takes a source area, two axis vectors that span the quad from its origin, a tint and optionally
 * a fill; it returns an image and the offset of that image from the origin. The tests look pixels
 * up through Shown, which applies the offset, so they can speak of screen positions whatever the
 * size or margin of the baked image. Screen y points down here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/PictureTransform.h"

namespace qm {
namespace {

// 4 x 2 picture: top row red, green, blue, white; bottom row black, then half-transparent greys.
PixelImage Sample() {
    PixelImage image(4, 2);
    image.Set(0, 0, Color{1, 0, 0, 1});
    image.Set(1, 0, Color{0, 1, 0, 1});
    image.Set(2, 0, Color{0, 0, 1, 1});
    image.Set(3, 0, Color{1, 1, 1, 1});
    image.Set(0, 1, Color{0, 0, 0, 1});
    for (int x = 1; x < 4; ++x) image.Set(x, 1, Color{0.5f, 0.5f, 0.5f, 0.5f});
    return image;
}

// The baked pixel that shows screen pixel (x, y) relative to the quad origin.
const uint8_t* Shown(const PictureTransform::Baked& b, int x, int y) {
    // Static, so that the returned pointer stays valid after the call. The other return value
    // points into the baked picture, which must outlive its use.
    static const uint8_t kOutside[4] = {0, 0, 0, 0};
    // Offsets can be negative: a mirrored quad reaches left from its origin, so screen x -4 must
    // become a column inside the image.
    const int px = x - b.offsetX, py = y - b.offsetY;
    if (px < 0 || py < 0 || px >= b.image.width || py >= b.image.height) return kOutside;
    return b.image.At(px, py);
}

bool Same(const uint8_t* a, const uint8_t* b) { return std::equal(a, a + 4, b); }

TEST(PictureTransformTest, UprightMirroredAndQuarterTurnsMovePixelsExactly) {
    const PixelImage image = Sample();
    const PictureTransform::Area all{0, 0, 4, 2};
    struct Case {
        const char* name;
        Vec2 axisX, axisY;
        // Source texel shown at screen pixel (sx, sy) relative to the origin.
        int (*sx)(int u, int v);
        int (*sy)(int u, int v);
    };
    // With an x axis of (-4, 0) the quad spans x -4 to 0, so texel u = 0 fills pixel -1 and u = 3
    // pixel -4, hence -1 - u. In the quarter turn u runs down the screen and v to the left: texel
    // (3, 1) lands on pixel (-2, 3).
    const Case cases[] = {
        {"upright", {4, 0}, {0, 2}, [](int u, int) { return u; }, [](int, int v) { return v; }},
        {"mirrored", {-4, 0}, {0, 2}, [](int u, int) { return -1 - u; }, [](int, int v) { return v; }},
        {"quarter turn clockwise", {0, 4}, {-2, 0}, [](int, int v) { return -1 - v; }, [](int u, int) { return u; }},
        {"half turn", {-4, 0}, {0, -2}, [](int u, int) { return -1 - u; }, [](int, int v) { return -1 - v; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto baked = PictureTransform::Bake(image, all, c.axisX, c.axisY, Color::White());
        ASSERT_FALSE(baked.image.Empty());
        for (int v = 0; v < 2; ++v)
            for (int u = 0; u < 4; ++u)
                EXPECT_TRUE(Same(Shown(baked, c.sx(u, v), c.sy(u, v)), image.At(u, v))) << u << "," << v;
    }
}

TEST(PictureTransformTest, AreaTintAndScaleApply) {
    const PixelImage image = Sample();
    // The blue texel alone, three times larger, tinted half red.
    const auto baked = PictureTransform::Bake(image, {2, 0, 1, 1}, {3, 0}, {0, 3}, Color{0.5f, 1, 1, 1});
    const uint8_t* middle = Shown(baked, 1, 1);
    // Blue has no red for the tint to halve, so this texel comes out unchanged. Pixel (1, 1) is
    // the middle of the 3 x 3 quad, away from its edges; a trace of red here would mean that the
    // white neighbour outside the area leaked in.
    EXPECT_EQ(middle[0], 0);
    EXPECT_EQ(middle[2], 255);
    EXPECT_EQ(middle[3], 255);
    const auto white = PictureTransform::Bake(image, {3, 0, 1, 1}, {3, 0}, {0, 3}, Color{0.5f, 1, 1, 1});
    // 255 times 0.5 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(Shown(white, 1, 1)[0], 128, 1) << "white tinted half red";
    EXPECT_EQ(Shown(white, 1, 1)[1], 255);
    // Beyond the quad nothing shows.
    EXPECT_EQ(Shown(white, 4, 1)[3], 0);
    EXPECT_EQ(white.image.width, 5) << "the quad and a pixel of margin each side";
}

TEST(PictureTransformTest, ShrinkingAveragesInsteadOfSparkling) {
    PixelImage checker(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) checker.Set(x, y, ((x + y) % 2) ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
    // Each output pixel covers 8 x 8 texels, half black and half white, so the average is near
    // 128. Picking single texels would give 0 or 255. The loop leaves out the outermost pixels,
    // where the edge of the quad plays a part.
    const auto baked = PictureTransform::Bake(checker, {0, 0, 64, 64}, {8, 0}, {0, 8}, Color::White());
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x) EXPECT_NEAR(Shown(baked, x, y)[0], 128, 20) << x << "," << y;
}

TEST(PictureTransformTest, TurnsSmoothlyAndKeepsTheCentre) {
    PixelImage square(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) square.Set(x, y, Color{1, 0, 0, 1});
    // Forty-five degrees: a diamond around the same centre (10, 10 from the origin's corner).
    const float c = std::cos(0.785398f) * 20, s = std::sin(0.785398f) * 20;
    const Vec2 ax{c, s}, ay{-s, c};
    const auto baked = PictureTransform::Bake(square, {0, 0, 20, 20}, ax, ay, Color::White());
    // The axes are about (14.1, 14.1) and (-14.1, 14.1), so the centre is about (0, 14.1) and the
    // top tip is at y 0. The probe 13 above the centre is still inside that tip, while an unturned
    // square would end at 10. The probe 11 left and 11 up is outside, because 11 + 11 exceeds
    // 14.1.
    const Vec2 centre = (ax + ay) * 0.5f;
    EXPECT_EQ(Shown(baked, static_cast<int>(centre.x), static_cast<int>(centre.y))[3], 255);
    // The diamond's tips reach further than the square's half side; its sides cut the box corners.
    EXPECT_GT(Shown(baked, static_cast<int>(centre.x), static_cast<int>(centre.y - 13))[3], 128);
    EXPECT_EQ(Shown(baked, static_cast<int>(centre.x - 11), static_cast<int>(centre.y - 11))[3], 0);
    int partial = 0;
    for (int i = 0; i < baked.image.width * baked.image.height; ++i) {
        const int a = baked.image.rgba[static_cast<size_t>(i) * 4 + 3];
        partial += (a > 0 && a < 255) ? 1 : 0;
    }
    EXPECT_GT(partial, 40) << "slanted edges are smoothed";
}

TEST(PictureTransformTest, FillsKeepOnlyTheirPart) {
    PixelImage square(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) square.Set(x, y, Color::White());
    ImageFill quarter{FillKind::Radial360, 0.25f, 2, true};  // from the top, clockwise
    const auto baked = PictureTransform::Bake(square, {0, 0, 40, 40}, {40, 0}, {0, 40}, Color::White(), quarter);
    // The centre is (20, 20), and the probes lie 10 pixels from it in both directions, well clear
    // of the fill's edges.
    EXPECT_EQ(Shown(baked, 30, 10)[3], 255) << "top right";
    EXPECT_EQ(Shown(baked, 10, 10)[3], 0) << "top left";
    EXPECT_EQ(Shown(baked, 30, 30)[3], 0) << "bottom right";
    ImageFill left{FillKind::Horizontal, 0.5f, 0, true};
    const auto half = PictureTransform::Bake(square, {0, 0, 40, 40}, {40, 0}, {0, 40}, Color::White(), left);
    EXPECT_EQ(Shown(half, 10, 20)[3], 255);
    EXPECT_EQ(Shown(half, 30, 20)[3], 0);
}

TEST(PictureTransformTest, DegeneratePlacementsGiveNothing) {
    const PixelImage image = Sample();
    // A zero axis and two parallel axes, (4, 2) and (8, 4), both span no area, so there is nothing
    // to invert or draw.
    EXPECT_TRUE(PictureTransform::Bake(image, {0, 0, 4, 2}, {0, 0}, {0, 2}, Color::White()).image.Empty());
    EXPECT_TRUE(PictureTransform::Bake(image, {0, 0, 4, 2}, {4, 2}, {8, 4}, Color::White()).image.Empty());
    EXPECT_TRUE(PictureTransform::Bake(image, {9, 9, 4, 2}, {4, 0}, {0, 2}, Color::White()).image.Empty())
        << "an area outside the picture";
}

}  // namespace
}  // namespace qm
