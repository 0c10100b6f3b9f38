/*
 * Paints small scenes into a 180 x 320 memory surface and reads pixels back to check where, in
 * which order and in which colour things appear. The fixture chains fonts, canvas, renderer and
 * painter, and holds a world with one camera. A test adds sprites or UI elements, calls Paint,
 * then looks at world points through At or at screen pixels through the canvas. The suite runs
 * once for each draw path, so both paths must pass the same checks.
 */
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIRect.h"
#include "engine/World.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ScenePainter.h"

namespace qm {
namespace {

const Color kSky = Color::Rgb(40, 60, 90);
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

// A 180 x 320 output: the canvas at a quarter of its size, and a camera at the origin showing 10
// world units from top to bottom, so 32 pixels a unit with the origin at pixel (90, 160).
class ScenePainterTest : public ::testing::TestWithParam<SdlRenderer2D::DrawPath> {
protected:
    // Members are built in the order of their declaration: the renderer needs the canvas's SDL
    // renderer and the painter needs the renderer, so those fields must keep their order.
    ScenePainterTest() : canvas(180, 320), renderer(canvas.renderer, &fonts, GetParam()), painter(renderer) {}
    void SetUp() override {
        fonts.LoadDefaults();
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Half the visible height: 5 gives 10 units over 320 pixels, and the 180 pixel width then
        // shows 5.625 units.
        camera->orthographicSize = 5;
        camera->backgroundColor = kSky;
    }
    // Within the fixture this method hides the type of the same name, so the parameter needs the
    // qm:: prefix. Sprite::Rectangle still compiles in the tests, because the lookup of a name
    // before :: ignores functions.
    SpriteRenderer* Sprite(const char* name, Vec2 at, qm::Sprite shown, int order = 0) {
        SceneObject* o = world.CreateObject(name);
        o->SetLocalPosition({at.x, at.y, 0});
        return o->AddComponent<SpriteRenderer>(std::move(shown), order);
    }
    // The rect is in canvas units from the lower-left corner. The canvas object is made on first
    // use and then shared, so a test that never calls this has a world without a UI.
    SceneObject* UiElement(const char* name, Rect r) {
        if (!ui) {
            ui = world.CreateObject("Canvas");
            ui->AddComponent<Canvas>();
        }
        SceneObject* o = world.CreateObject(name, ui);
        auto* rect = o->AddComponent<UIRect>();
        // With both anchors at the same point the size is just sizeDelta, and with the pivot at
        // the corner too, anchoredPosition is the element's lower-left corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = r.min();
        rect->sizeDelta = r.size();
        return o;
    }
    // The frame starts black, not in the sky colour, so a pixel shows whether the camera's
    // background was painted. SDL may queue draw calls, so the flush has to come before the
    // surface is read.
    void Paint() {
        renderer.BeginFrame(Color{0, 0, 0, 1});
        painter.Paint(world, 180, 320, 0.0);
        renderer.Flush();
    }
    // World y points up and pixel y down: {1, 1} becomes pixel (122, 128). The formula assumes a
    // camera at the origin; once the camera moves, the point passed in is an offset from the
    // camera.
    static Vec2 Pixel(Vec2 worldPoint) { return {90 + worldPoint.x * 32, 160 - worldPoint.y * 32}; }
    bool At(Vec2 worldPoint, Color c) const {
        const Vec2 p = Pixel(worldPoint);
        return canvas.Near(static_cast<int>(p.x), static_cast<int>(p.y), c);
    }

    FontLibrary fonts;
    test::SoftwareCanvas canvas;
    SdlRenderer2D renderer;
    ScenePainter painter;
    World world;
    Camera* camera = nullptr;
    // Null until the first call of UiElement.
    SceneObject* ui = nullptr;
};

TEST_P(ScenePainterTest, SpritesAppearWhereTheCameraSeesThem) {
    Sprite("Box", {1, 1}, Sprite::Rectangle({1, 1}, kRed));
    Sprite("Ball", {-1, -2}, Sprite::Circle(0.5f, kGreen));
    Sprite("Roof", {0, 3}, Sprite::Polygon({{-1, 0}, {1, 0}, {0, 1}}, kBlue));
    Paint();
    EXPECT_TRUE(At({1, 1}, kRed));
    // The box is centred on x = 1 and one unit wide, so it ends at 1.5.
    EXPECT_TRUE(At({1.7f, 1}, kSky)) << "outside the box: the camera's background";
    EXPECT_TRUE(At({-1, -2}, kGreen));
    // The point is 0.4 off the centre on both axes, a distance of about 0.57: beyond the radius of
    // 0.5 but inside the square around the circle.
    EXPECT_TRUE(At({-1.4f, -2.4f}, kSky)) << "a circle, not a square";
    EXPECT_TRUE(At({0, 3.3f}, kBlue));
    // At 0.8 of its height the triangle is only 0.2 wide to each side of the middle.
    EXPECT_TRUE(At({0.8f, 3.8f}, kSky)) << "a triangle";
    EXPECT_EQ(Camera::ScreenSize(world), (Vec2{180, 320}));

    camera->gameObject().SetLocalPosition({1, 1, -10});  // the camera moves onto the box
    Paint();
    EXPECT_TRUE(At({0, 0}, kRed));
}

TEST_P(ScenePainterTest, DrawOrderScaleMirrorAndVisibility) {
    // Created before the sprite it must cover, so creation order alone would put it underneath. It
    // spans x -1 to 1 and the red one -1.5 to 1.5, which leaves red visible at 1.3.
    Sprite("Top", {0, 0}, Sprite::Rectangle({2, 2}, kBlue), 5);
    Sprite("Under", {0, 0}, Sprite::Rectangle({3, 1}, kRed), 0);
    SpriteRenderer* hidden = Sprite("Hidden", {2, 2}, Sprite::Rectangle({1, 1}, kGreen));
    hidden->gameObject().SetActive(false);
    // Pivot at the left edge: a negative x scale mirrors the sprite to the other side.
    qm::Sprite half = Sprite::Rectangle({1, 1}, kGreen);
    half.pivot = {0, 0.5f};
    SpriteRenderer* mirrored = Sprite("Mirrored", {-1, -3}, half);
    // Unscaled, the sprite would span x -1 to 0. A scale of -1.5 turns it about its pivot to span
    // -2.5 to -1, so -2 is green and -0.5 is empty.
    mirrored->gameObject().SetLocalScale({-1.5f, 1, 1});
    Paint();
    EXPECT_TRUE(At({0, 0}, kBlue)) << "higher sorting order on top";
    EXPECT_TRUE(At({1.3f, 0}, kRed));
    EXPECT_TRUE(At({2, 2}, kSky)) << "inactive objects draw nothing";
    EXPECT_TRUE(At({-2, -3}, kGreen)) << "mirrored and scaled to the left of its pivot";
    EXPECT_TRUE(At({-0.5f, -3}, kSky));
}

TEST_P(ScenePainterTest, TheCanvasDrawsOverTheWorldWithFills) {
    Sprite("Ground", {0, 0}, Sprite::Rectangle({20, 20}, kRed));
    // Canvas units: 720 x 1280 over 180 x 320 pixels, lower-left origin.
    UiElement("Panel", {0, 0, 360, 640})->AddComponent<Image>()->color = kBlue;
    auto* bar = UiElement("Bar", {400, 1000, 200, 80})->AddComponent<Image>();
    bar->color = kGreen;
    // The bar covers x 100 to 150 and y 50 to 70 on screen, so half a fill ends at x = 125.
    bar->SetFillAmount(0.5f);  // horizontal from the left
    auto* dial = UiElement("Dial", {400, 100, 200, 200})->AddComponent<Image>();
    dial->color = kGreen;
    dial->shape = ImageShape::Circle;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = Image::kRadialTop;
    // The dial's centre is at pixel (125, 270), so a quarter clockwise from the top is the upper
    // right part. The three points checked below lie in the upper right, upper left and lower
    // right.
    dial->SetFillAmount(0.25f);
    Paint();
    EXPECT_TRUE(canvas.Near(40, 240, kBlue)) << "panel over the world";
    EXPECT_TRUE(canvas.Near(130, 240, kRed)) << "world beside the panel";
    EXPECT_TRUE(canvas.Near(110, 60, kGreen)) << "the bar's filled left half";
    EXPECT_TRUE(canvas.Near(140, 60, kRed)) << "its empty right half";
    // The dial covers x 100..150, y 245..295 on screen.
    EXPECT_TRUE(canvas.Near(135, 258, kGreen)) << "the dial's first quarter, clockwise from the top";
    EXPECT_TRUE(canvas.Near(115, 258, kRed)) << "not the quarter before it";
    EXPECT_TRUE(canvas.Near(135, 282, kRed)) << "nor the next";
}

TEST_P(ScenePainterTest, LabelsDrawTheirRunsInsideTheirRect) {
    SceneObject* o = UiElement("Title", {80, 900, 560, 200});
    auto* label = o->AddComponent<Label>("<color=#00FF00>WAVE</color> 12");
    label->fontSize = 120;
    label->color = Color{1, 1, 1, 1};
    Paint();
    // Rect on screen: x 20..160, y 45..95.
    int green = 0, white = 0, outside = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 180; ++x) {
            const test::Rgba p = canvas.At(x, y);
            // Both text colours have full green while the sky's green is 60, so this channel finds
            // the text and the red channel then tells the two runs apart. Faint smoothed edges
            // fall below the limit and are not counted.
            const bool ink = p.g > 200;
            // Rows get 5 pixels of slack above and below the rect; columns get none.
            const bool inside = x >= 20 && x < 160 && y >= 40 && y < 100;
            if (ink && !inside) ++outside;
            if (ink && inside && p.r < 60) ++green;
            if (ink && inside && p.r > 200) ++white;
        }
    EXPECT_GT(green, 30) << "the tagged run in its colour";
    EXPECT_GT(white, 30) << "the rest in the label's colour";
    EXPECT_EQ(outside, 0);
}

TEST_P(ScenePainterTest, WithoutACameraOnlyTheUIShows) {
    camera->gameObject().SetActive(false);
    UiElement("Panel", {0, 0, 720, 640})->AddComponent<Image>()->color = kBlue;
    Paint();
    EXPECT_TRUE(canvas.Near(90, 240, kBlue));
    // The panel fills the lower half only. Black here is the frame's clear colour: with no active
    // camera, no sky is painted.
    EXPECT_TRUE(canvas.Near(90, 80, Color{0, 0, 0, 1}));
}

TEST_P(ScenePainterTest, TheStillBottomOfTheFieldIsCachedAndNeverStale) {
    // A ground and nine boxes that hold still under a box that moves: from the second frame the
    // bottom comes from the cached picture, with the same pixels as drawn directly.
    Sprite("Ground", {0, 0}, Sprite::Rectangle({20, 20}, kRed));
    std::vector<SpriteRenderer*> boxes;
    for (int i = 0; i < 9; ++i)
        boxes.push_back(Sprite("Box", {-2.0f + 0.5f * static_cast<float>(i), -2}, Sprite::Circle(0.2f, kGreen)));
    SpriteRenderer* walker = Sprite("Walker", {0, 2}, Sprite::Rectangle({1, 1}, kBlue), 5);
    // Copies the surface's bytes, so an earlier frame can be compared after later ones have
    // overwritten the surface.
    const auto pixels = [this] {
        const auto* p = static_cast<const uint8_t*>(canvas.surface->pixels);
        return std::vector<uint8_t>(p, p + canvas.surface->pitch * canvas.surface->h);
    };
    Paint();
    EXPECT_EQ(painter.LastStats().cachedSprites, 0) << "nothing has held still yet";
    const std::vector<uint8_t> direct = pixels();
    Paint();
    // The ground, nine boxes and the walker make 11.
    EXPECT_EQ(painter.LastStats().cachedSprites, 11) << "the walker too, while it stands";
    EXPECT_TRUE(painter.LastStats().cacheRedrawn);
    EXPECT_EQ(pixels(), direct);
    Paint();
    EXPECT_FALSE(painter.LastStats().cacheRedrawn) << "the same bottom is copied, not drawn again";
    EXPECT_EQ(pixels(), direct);

    for (int step = 0; step < 3; ++step) {
        walker->gameObject().SetLocalPosition({0, -1.0f + 0.25f * static_cast<float>(step), 0});
        Paint();
        EXPECT_EQ(painter.LastStats().cachedSprites, 10) << "the walker moves: the ten under it stay cached";
        // At step 0 the cached picture still contains the walker and must be drawn again without
        // it. Steps 1 and 2 have the same ten sprites at the bottom, so the picture is reused.
        EXPECT_EQ(painter.LastStats().cacheRedrawn, step == 0);
        EXPECT_TRUE(At({0, -1.0f + 0.25f * static_cast<float>(step)}, kBlue));
        EXPECT_TRUE(At({0, 2}, kRed)) << "where the walker was, the cached ground";
    }

    // Each change inside the cached part shows at once.
    boxes[4]->color = Color{0, 0, 0, 1};
    Paint();
    EXPECT_TRUE(At({0, -2}, Color{0, 0, 0, 1})) << "a recoloured box";
    // Box 4 started at x = -2 + 4 * 0.5 = 0, so after this move the ground must show at {0, -2}.
    boxes[4]->gameObject().SetLocalPosition({2, 3, 0});
    Paint();
    EXPECT_TRUE(At({2, 3}, Color{0, 0, 0, 1})) << "a moved box";
    EXPECT_TRUE(At({0, -2}, kRed));
    // The paint above saw the move; two further frames without a change are enough for all 11 to
    // be cached again.
    for (int i = 0; i < 2; ++i) Paint();
    EXPECT_EQ(painter.LastStats().cachedSprites, 11) << "cached again once it holds still";
    camera->gameObject().SetLocalPosition({1, 1, -10});
    Paint();
    // The box at world (2, 3) is now seen from (1, 1), so it appears at offset (1, 2). The walker
    // stopped at (0, -0.5) and appears at (-1, -1.5).
    EXPECT_TRUE(At({1, 2}, Color{0, 0, 0, 1})) << "the camera moved: the box moves on the screen";
    EXPECT_TRUE(At({-1, -1.5f}, kBlue)) << "and so does the walker";
    EXPECT_TRUE(At({-1, 3}, kRed));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ScenePainterTest,
                         ::testing::Values(SdlRenderer2D::DrawPath::Triangles, SdlRenderer2D::DrawPath::Copies),
                         [](const auto& param) {
                             // GoogleTest appends this to the test names and accepts only letters,
                             // digits and underscores in it.
                             return param.param == SdlRenderer2D::DrawPath::Copies ? "Copies" : "Triangles";
                         });

}  // namespace
}  // namespace qm
