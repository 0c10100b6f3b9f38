/*
 * Draws through SdlRenderer2D into a 100 x 100 software canvas and checks the resulting pixels.
 * Drawing calls queue commands with a DrawKey, and Flush sorts them and draws, so pixels and
 * LastStats are read after Flush. BeginFrame clears to a colour, which lets one test draw several
 * independent pictures. Probes are placed well inside or outside a shape, so that smoothed edges
 * do not decide the result, except where smoothing itself is counted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoftwareCanvas.h"
#include "platform/sdl/SdlRenderer2D.h"
#include "platform/sdl/ShapePainter.h"

namespace qm {
namespace {

const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Every case runs both ways SDL gets the drawing: batched triangles (accelerated renderers) and
// copies of baked pictures (the software renderer). Both must put the same colours in the same places.
class RendererTest : public ::testing::TestWithParam<SdlRenderer2D::DrawPath> {
protected:
    RendererTest() : canvas(100, 100), renderer(canvas.renderer, nullptr, GetParam()) {}
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a canvas.
        ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
        renderer.BeginFrame(kBlack);
    }
    /// A picture: left half red, right half blue.
    TextureId SplitPicture() {
        PixelImage image(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) image.Set(x, y, x < 4 ? kRed : kBlue);
        return renderer.CreateTexture(image, false);
    }
    // Must stay declared before renderer: members are built in this order, and the renderer is
    // given canvas.renderer. It is also destroyed after the renderer for the same reason.
    test::SoftwareCanvas canvas;
    SdlRenderer2D renderer;
};

TEST_P(RendererTest, YUpViewPlacesShapesBottomUp) {
    // World units: 1 unit = 10 pixels, origin at the bottom-left corner.
    renderer.SetView(ViewTransform{10, -10, 0, 100});
    // The view maps (x, y) to pixel (10x, 100 - 10y), so y 0 to 2 becomes rows 80 to 100 and the
    // rectangle sits at the bottom.
    renderer.FillRect({}, RectF{0, 0, 2, 2}, kRed);  // lower-left 20x20 pixels
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(5, 95, kRed));
    EXPECT_TRUE(canvas.Near(5, 5, kBlack));
    EXPECT_TRUE(canvas.Near(25, 95, kBlack));
}

TEST_P(RendererTest, KeysDecideOrderNotSubmission) {
    struct Case {
        DrawKey first, second;
        Color expected;  // colour on top where both overlap
    };
    // The red square is submitted first and spans 10 to 60, the green one 30 to 80, so (40, 40)
    // lies in both. Keys compare layer first, then order, then depth; a larger layer or order is
    // drawn later, but a larger depth is drawn earlier. The pairs that expect red are those where
    // sorting overrules submission.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, kGreen},  // same key: submission order
        {{1, 0, 0}, {0, 0, 0}, kRed},    // higher layer wins
        {{0, 5, 0}, {0, 2, 0}, kRed},    // higher order within the layer wins
        {{0, 0, 1}, {0, 0, 3}, kRed},    // nearer (smaller depth) wins
        {{0, 0, 3}, {0, 0, 1}, kGreen},
    };
    for (const Case& c : cases) {
        // Starts from black again, so the colours of the previous case cannot satisfy this one.
        renderer.BeginFrame(kBlack);
        renderer.FillRect(c.first, RectF{10, 10, 50, 50}, kRed);
        renderer.FillRect(c.second, RectF{30, 30, 50, 50}, kGreen);
        renderer.Flush();
        EXPECT_TRUE(canvas.Near(40, 40, c.expected)) << c.first.layer << "/" << c.first.order << "/" << c.first.depth;
        EXPECT_TRUE(canvas.Near(15, 15, kRed));
        EXPECT_TRUE(canvas.Near(75, 75, kGreen));
    }
}

TEST_P(RendererTest, NegativeXScaleMirrorsAPicture) {
    const TextureId picture = SplitPicture();
    ASSERT_NE(picture, 0u);
    renderer.DrawSprite({}, picture, SpriteQuad::Place({25, 50}, {40, 40}, 0, {1, 1}, false));
    // The sprite turns over around its own centre, so it still spans x 55 to 95 and only its
    // halves change places.
    renderer.DrawSprite({}, picture, SpriteQuad::Place({75, 50}, {40, 40}, 0, {-1, 1}, false));
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(10, 50, kRed));
    EXPECT_TRUE(canvas.Near(40, 50, kBlue));
    EXPECT_TRUE(canvas.Near(60, 50, kBlue)) << "mirrored: blue on the left";
    EXPECT_TRUE(canvas.Near(90, 50, kRed));
}

TEST_P(RendererTest, RotationTurnsCounterClockwiseInBothViewKinds) {
    const TextureId picture = SplitPicture();
    // A quarter turn puts the red half (picture left) at the bottom of the screen.
    renderer.DrawSprite({}, picture, SpriteQuad::Place({50, 50}, {40, 40}, 90, {1, 1}, false));
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(50, 65, kRed));
    EXPECT_TRUE(canvas.Near(50, 35, kBlue));

    renderer.BeginFrame(kBlack);
    renderer.SetView(ViewTransform{1, -1, 0, 100});
    // The last argument of Place is true when the view's y axis points up. This view maps y 50 to
    // row 50, so the same turn must give the same pixels as above; without the flag the sprite
    // would turn the other way on screen.
    renderer.DrawSprite({}, picture, SpriteQuad::Place({50, 50}, {40, 40}, 90, {1, 1}, true));
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(50, 65, kRed));
    EXPECT_TRUE(canvas.Near(50, 35, kBlue));
}

TEST_P(RendererTest, TintColoursAWhitePictureAndPlainQuadsNeedNoTexture) {
    PixelImage white(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white.Set(x, y, Color::White());
    const TextureId picture = renderer.CreateTexture(white);
    SpriteQuad quad = SpriteQuad::Place({25, 50}, {30, 30}, 0, {1, 1}, false);
    quad.tint = kGreen;
    renderer.DrawSprite({}, picture, quad);
    SpriteQuad plain = SpriteQuad::Place({75, 50}, {30, 30}, 0, {1, 1}, false);
    plain.tint = kBlue;
    // Texture id 0 draws a plain quad in the tint colour.
    renderer.DrawSprite({}, 0, plain);
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(25, 50, kGreen));
    EXPECT_TRUE(canvas.Near(75, 50, kBlue));
}

// Fills are checked on a 60x60 red quad centred at (50, 50), at four probes 20 px from the centre,
// each 30 degrees clockwise past a compass point (1, 4, 7 and 10 o'clock), so none lies on an edge.
struct FillCase {
    const char* name;
    // Kind, amount, origin and clockwise flag. Origin numbers depend on the kind: 0 and 1 are left
    // and right for horizontal, bottom and top for vertical; for radial fills 0 to 3 are bottom,
    // right, top and left.
    ImageFill fill;
    bool top, right, bottom, left;
};

TEST_P(RendererTest, ImageFillsShowThePartTheyName) {
    // The probes land near (60, 33), (67, 60), (40, 67) and (33, 40), at 30, 120, 210 and 300
    // degrees from the top. The top probe is therefore right of the centre, and a fill of the left
    // half shows the bottom and left ones. Radial 0.3 from the top covers 0 to 108 degrees and
    // reaches only the first probe; 0.8 from the right covers 90 to 378, which is 18 past the top
    // and just misses it.
    const FillCase cases[] = {
        {"horizontal from left", {FillKind::Horizontal, 0.5f, 0, true}, false, false, true, true},
        {"horizontal from right", {FillKind::Horizontal, 0.5f, 1, true}, true, true, false, false},
        {"vertical from bottom", {FillKind::Vertical, 0.4f, 0, true}, false, true, true, false},
        {"vertical from top", {FillKind::Vertical, 0.4f, 1, true}, true, false, false, true},
        {"radial 0.3 from top, clockwise", {FillKind::Radial360, 0.3f, 2, true}, true, false, false, false},
        {"radial 0.3 from top, anticlockwise", {FillKind::Radial360, 0.3f, 2, false}, false, false, false, true},
        {"radial half from bottom, clockwise", {FillKind::Radial360, 0.5f, 0, true}, false, false, true, true},
        {"radial 0.8 from right, clockwise", {FillKind::Radial360, 0.8f, 1, true}, false, true, true, true},
        {"radial 0.2 from left, clockwise", {FillKind::Radial360, 0.2f, 3, true}, false, false, false, true},
        {"radial full", {FillKind::Radial360, 1.0f, 0, true}, true, true, true, true},
        {"empty", {FillKind::Horizontal, 0.0f, 0, true}, false, false, false, false},
    };
    const auto probe = [](float degrees) {
        const float a = degrees * kDeg2Rad;
        // Degrees run clockwise from the top in y-down pixels, hence sin for x and a subtracted
        // cos for y.
        return std::pair<int, int>{static_cast<int>(std::lround(50 + 20 * std::sin(a))),
                                   static_cast<int>(std::lround(50 - 20 * std::cos(a)))};
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.BeginFrame(kBlack);
        SpriteQuad quad = SpriteQuad::Place({50, 50}, {60, 60}, 0, {1, 1}, false);
        quad.tint = kRed;
        quad.fill = c.fill;
        renderer.DrawSprite({}, 0, quad);
        renderer.Flush();
        const bool expected[] = {c.top, c.right, c.bottom, c.left};
        const char* names[] = {"top", "right", "bottom", "left"};
        for (int i = 0; i < 4; ++i) {
            const auto [x, y] = probe(30.0f + 90.0f * static_cast<float>(i));
            // Compares both ways: a probe outside the fill must not be red, so a fill that shows
            // too much fails as well.
            EXPECT_EQ(canvas.Near(x, y, kRed), expected[i]) << names[i];
        }
    }
}

TEST_P(RendererTest, RoundShapesAreSmoothAndHollowWhereTheyShouldBe) {
    renderer.FillCircle({}, {30, 30}, 20, kRed);
    renderer.OutlineCircle({}, {75, 75}, 20, kGreen, 3);
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(30, 30, kRed));
    // 18 pixels off in both directions is about 25 from the centre, beyond the radius of 20.
    EXPECT_TRUE(canvas.Near(12, 12, kBlack)) << "outside the disc, inside its box";
    EXPECT_TRUE(canvas.Near(75, 75, kBlack)) << "ring centre is empty";
    EXPECT_TRUE(canvas.Near(75, 56, kGreen));
    // Smoothing: the disc's rim has pixels between red and black.
    int partial = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x) {
            const int r = canvas.At(x, y).r;
            // The margins of 20 leave out pixels that are almost pure black or red.
            partial += (r > 20 && r < 235) ? 1 : 0;
        }
    EXPECT_GT(partial, 40);

    renderer.BeginFrame(kBlack);
    renderer.FillRoundRect({}, RectF{10, 10, 80, 60}, 15, kBlue);
    renderer.OutlineRoundRect({}, RectF{10, 75, 80, 20}, 8, kRed, 2);
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(50, 40, kBlue));
    // The corner arc of radius 15 is centred at (25, 25); this pixel is almost 20 away from it, so
    // it stays black.
    EXPECT_TRUE(canvas.Near(11, 11, kBlack)) << "rounded corner";
    EXPECT_TRUE(canvas.Near(11, 40, kBlue)) << "straight side";
    EXPECT_TRUE(canvas.Near(50, 85, kBlack)) << "outline is hollow";
    EXPECT_TRUE(canvas.Near(50, 75, kRed));
}

TEST_P(RendererTest, PolygonsLinesAndGradients) {
    const Vec2 arrow[] = {{10, 10}, {50, 10}, {50, 30}, {30, 30}, {30, 50}, {10, 50}};  // concave L
    renderer.FillPolygon({}, arrow, kGreen);
    renderer.Line({}, {60, 90}, {95, 90}, kRed, 4);
    renderer.FillGradient({}, RectF{60, 10, 30, 60}, kRed, kBlue, true);
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(20, 20, kGreen));
    EXPECT_TRUE(canvas.Near(40, 40, kBlack)) << "the L's notch stays empty";
    EXPECT_TRUE(canvas.Near(80, 90, kRed));
    EXPECT_TRUE(canvas.Near(80, 95, kBlack));
    // The gradient runs from row 10 to row 70, so row 40 is an even mix with red and blue each
    // near 128. Rows 12 and 68 are not quite at the ends, hence thresholds below 255.
    const test::Rgba top = canvas.At(75, 12), bottom = canvas.At(75, 68), middle = canvas.At(75, 40);
    EXPECT_GT(top.r, 220);
    EXPECT_GT(bottom.b, 220);
    EXPECT_GT(middle.r, 80);
    EXPECT_GT(middle.b, 80);
}

TEST_P(RendererTest, ClipHidesWhatLiesOutside) {
    renderer.SetClip(SDL_Rect{0, 0, 50, 100});
    renderer.FillRect({}, RectF{0, 0, 100, 100}, kRed);
    // Both rectangles are drawn in the one Flush below, yet the first stays clipped and the second
    // does not: the clip belongs to each command from the moment it is queued, not to the flush.
    renderer.SetClip(std::nullopt);
    // The smaller depth puts the green strip in front of the red one.
    renderer.FillRect({0, 0, -1}, RectF{0, 90, 100, 10}, kGreen);
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(25, 50, kRed));
    EXPECT_TRUE(canvas.Near(75, 50, kBlack));
    EXPECT_TRUE(canvas.Near(75, 95, kGreen));
}

TEST_P(RendererTest, UprightQuadsBecomeOneBatchOrPlainCopies) {
    const TextureId picture = SplitPicture();
    for (int i = 0; i < 50; ++i) renderer.DrawSprite({}, picture, SpriteQuad::Place({50, 50}, {10, 10}, 0, {1, 1}, false));
    for (int i = 0; i < 50; ++i) renderer.FillRect({1, 0, 0}, RectF{0, 0, 5, 5}, kRed);
    renderer.DrawSprite({2, 0, 0}, picture, SpriteQuad::Place({50, 50}, {10, 10}, 30, {1, 1}, false));
    renderer.Flush();
    // 50 sprites, 50 rectangles and one turned sprite.
    EXPECT_EQ(renderer.LastStats().commands, 101u);
    if (renderer.copies()) {
        EXPECT_EQ(renderer.LastStats().copies, 101u) << "the turned sprite too, from its baked copy";
        EXPECT_EQ(renderer.LastStats().batches, 0u);
    } else {
        // One batch for each layer: textured, plain, textured again. The last sprite uses the same
        // texture as the first fifty, but joining them would draw it below layer 1.
        EXPECT_EQ(renderer.LastStats().batches, 3u);
    }
}

TEST_P(RendererTest, TexturesAreReplacedAndFreedSafely) {
    const TextureId picture = SplitPicture();
    EXPECT_EQ(renderer.TextureSize(picture).x, 8);
    PixelImage larger(16, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) larger.Set(x, y, kGreen);
    // The id stays the same although the picture changes size, so holders of the id need no
    // update.
    ASSERT_TRUE(renderer.UpdateTexture(picture, larger));
    EXPECT_EQ(renderer.TextureSize(picture).x, 16);
    renderer.DrawSprite({}, picture, SpriteQuad::Place({50, 50}, {40, 40}, 0, {1, 1}, false));
    // A texture destroyed while a queued command uses it lives until that command is drawn.
    renderer.DestroyTexture(picture);
    // To callers the id is dead at once: its size is 0, a new draw with it adds no command, and
    // updating it fails. Only the draw queued earlier still shows, which gives the count of 1
    // below.
    EXPECT_EQ(renderer.TextureSize(picture).x, 0);
    renderer.DrawSprite({}, picture, SpriteQuad::Place({20, 20}, {10, 10}, 0, {1, 1}, false));
    EXPECT_FALSE(renderer.UpdateTexture(picture, larger));
    renderer.Flush();
    EXPECT_TRUE(canvas.Near(50, 50, kGreen));
    EXPECT_EQ(renderer.LastStats().commands, 1u) << "a freed texture draws nothing";
}

TEST_P(RendererTest, TurnedCopiesFollowTheirPicture) {
    // Mirrored and turned sprites are drawn from turned copies; a changed or reused picture must not
    // bring back the old copy.
    TextureId picture = SplitPicture();
    // Captures picture by reference, so the last call draws the new id assigned after the old
    // texture is destroyed.
    const auto drawMirrored = [&] {
        renderer.BeginFrame(kBlack);
        renderer.DrawSprite({}, picture, SpriteQuad::Place({50, 50}, {40, 40}, 0, {-1, 1}, false));
        renderer.Flush();
    };
    drawMirrored();
    // Column 60 is right of the centre, where the mirrored sprite shows the left half of its
    // picture. The update changes just that half, from red to green, so an outdated copy would
    // still be red here.
    EXPECT_TRUE(canvas.Near(60, 50, kRed)) << "mirrored: red on the right";
    PixelImage green(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) green.Set(x, y, x < 4 ? kGreen : kBlue);
    ASSERT_TRUE(renderer.UpdateTexture(picture, green));
    drawMirrored();
    EXPECT_TRUE(canvas.Near(60, 50, kGreen)) << "the update shows";
    renderer.DestroyTexture(picture);
    picture = renderer.CreateTexture(ShapePainter::Disc(8));
    drawMirrored();
    EXPECT_TRUE(canvas.Near(50, 50, Color::White())) << "a reused id shows its new picture";
}

// Runs each TEST_P above once for each path. The returned names become the suffix of the test
// name, which must be unique and may not contain spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(BothPaths, RendererTest,
                         ::testing::Values(SdlRenderer2D::DrawPath::Triangles, SdlRenderer2D::DrawPath::Copies),
                         [](const auto& param) {
                             return param.param == SdlRenderer2D::DrawPath::Copies ? "Copies" : "Triangles";
                         });

}  // namespace
}  // namespace qm
