#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/PointerHandler.h"
#include "engine/PointerRouter.h"
#include "engine/PointerWiring.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

// A 720 x 1280 screen over a camera at (0, 10) showing 32 world units from top to bottom
// (40 pixels per unit), with bounds of 40 x 60 units round the origin.
class CameraPanZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize(world, {720, 1280});
        object = world.CreateObject("Main Camera");
        object->tag = "MainCamera";
        object->SetLocalPosition({0, 10, -10});
        camera = object->AddComponent<Camera>();
        camera->orthographicSize = 16;
        control = object->AddComponent<CameraPanZoom>();
        control->minOrthographicSize = 8;
        control->maxOrthographicSize = 20;
        control->boundsMin = {-20, -30};
        control->boundsMax = {20, 30};
        ConnectPointerToMainCamera(router, world);
    }
    void Drag(Vec2 from, Vec2 to) {
        router.Press(from);
        for (int i = 1; i <= 10; ++i) router.Move(from + (to - from) * (static_cast<float>(i) / 10));
        router.Release(to);
    }
    World world;
    PointerRouter router{world};
    SceneObject* object = nullptr;
    Camera* camera = nullptr;
    CameraPanZoom* control = nullptr;
};

TEST_F(CameraPanZoomTest, DraggingEmptyGroundMovesTheViewWithThePointer) {
    const Vec2 grabbed = camera->ScreenToWorldPoint({360, 640});
    Drag({360, 640}, {360 - 80, 640 + 120});  // left and down
    // The ground point under the press is under the pointer again, up to the drag threshold that
    // the first moves spend before the drag starts.
    const Vec2 under = camera->ScreenToWorldPoint({360 - 80, 640 + 120});
    EXPECT_NEAR(under.x, grabbed.x, 0.5f);
    EXPECT_NEAR(under.y, grabbed.y, 0.5f);
    EXPECT_GT(object->Position().x, 0.5f) << "the camera goes the other way";
    EXPECT_GT(object->Position().y, 11.0f);
}

TEST_F(CameraPanZoomTest, DraggingAColliderOrWithDragOffLeavesTheViewAlone) {
    SceneObject* tower = world.CreateObject("Tower");
    tower->SetLocalPosition({0, 10});
    tower->AddComponent<BoxCollider2D>()->size = {4, 4};
    Drag({360, 640}, {200, 400});  // starts on the tower
    EXPECT_EQ(object->Position().xy(), (Vec2{0, 10}));

    control->dragEnabled = false;  // the tutorial's switch
    Drag({100, 100}, {300, 300});
    EXPECT_EQ(object->Position().xy(), (Vec2{0, 10}));
    control->dragEnabled = true;
    Drag({100, 100}, {300, 300});
    EXPECT_NE(object->Position().xy(), (Vec2{0, 10}));
}

TEST_F(CameraPanZoomTest, TheViewStaysInsideTheBounds) {
    control->Pan({-100000, 100000});  // the ground dragged far left and down: the view goes right and up
    // View: 18 x 32 units. Its right edge stops at 20, its top at 30.
    EXPECT_FLOAT_EQ(object->Position().x, 20 - 9);
    EXPECT_FLOAT_EQ(object->Position().y, 30 - 16);
    control->boundsMin = {-5, -30};
    control->boundsMax = {5, 30};  // narrower than the view: centred
    control->Clamp();
    EXPECT_FLOAT_EQ(object->Position().x, 0);
    control->boundsMax = control->boundsMin;  // no bounds
    control->Pan({-1000, 0});
    EXPECT_GT(object->Position().x, 20);
}

TEST_F(CameraPanZoomTest, ZoomKeepsThePointAtThePointerAndItsLimits) {
    const Vec2 pointer{600, 300};
    const Vec2 before = camera->ScreenToWorldPoint(pointer);
    control->Zoom(2, pointer);
    EXPECT_NEAR(camera->orthographicSize, 16 / (1.12f * 1.12f), 1e-3f);
    const Vec2 after = camera->ScreenToWorldPoint(pointer);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    control->Zoom(50, pointer);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    control->Zoom(-50, pointer);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    control->zoomEnabled = false;
    control->Zoom(3, pointer);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
}

// The band of the view the UI leaves clear, in world units.
struct Band {
    float left, right, bottom, top;
};
Band ClearBand(const Camera& camera, const CameraPanZoom& control) {
    const Vec2 c = camera.gameObject().Position2D();
    const Vec2 half = camera.ViewSize() * 0.5f;
    const float size = camera.orthographicSize;
    return {c.x - half.x, c.x + half.x, c.y - size + 2 * size * control.BottomShare(),
            c.y + size - 2 * size * control.TopShare()};
}

TEST_F(CameraPanZoomTest, TheHomeViewShowsTheFrameWholeInEveryWindowShape) {
    control->frameMin = {-11, -2};
    control->frameMax = {11, 5};
    control->frameMarginTop = 192;  // canvas units: 0.15 of the portrait canvas
    control->frameMarginBottom = 256;
    control->Awake();
    const Vec2 shapes[] = {{720, 1280}, {480, 1000}, {1280, 720}, {1000, 1000}, {300, 1400}};
    for (const Vec2 screen : shapes) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Camera::SetScreenSize(world, screen);
        object->SetLocalPosition({30, -40, -10});  // far off, zoomed in
        camera->orthographicSize = 8;
        control->LateUpdate();  // a new window shape frames the base again
        const Band band = ClearBand(*camera, *control);
        EXPECT_LE(band.left, -11);
        EXPECT_GE(band.right, 11);
        EXPECT_NEAR(band.bottom, -2, 1e-3f) << "the frame sits on the bottom of the clear band";
        EXPECT_GE(band.top, 5);
        // No farther than it needs: the frame fills the clear band across or up.
        EXPECT_TRUE(std::fabs(band.left + 11) < 1e-2f || std::fabs(band.top - 5) < 1e-2f ||
                    camera->orthographicSize == control->minOrthographicSize)
            << band.left << " " << band.top;
    }
    EXPECT_NEAR(camera->orthographicSize, 11 / (300.0f / 1400), 1e-2f)
        << "the narrowest window zooms out beyond the scene's limit of 20";
    Camera::SetScreenSize(world, {720, 1280});
    EXPECT_NEAR(control->BottomShare(), 0.2f, 1e-5f);
    Camera::SetScreenSize(world, {480, 1000});
    // The canvas covers the window there (1500 units high at 2/3 of a pixel a unit): the bottom
    // controls take their own height and no bar.
    EXPECT_NEAR(control->BottomShare(), 256 * (480 / 720.0f) / 1000, 1e-4f) << "the controls meet the window's bottom edge";
}

TEST_F(CameraPanZoomTest, PanAndZoomKeepTheFrameInViewAndHomeBringsItBack) {
    control->frameMin = {-11, -2};
    control->frameMax = {11, 5};
    control->frameMarginTop = 192;  // canvas units: 0.15 of the portrait canvas
    control->frameMarginBottom = 256;
    control->Awake();
    control->ResetView();
    const Vec3 home = object->localPosition();
    const float homeSize = camera->orthographicSize;
    const Vec2 centre{0, 1.5f};
    struct Move {
        const char* what;
        float zoomSteps;
        Vec2 zoomAt;
        Vec2 pan;
    };
    const Move moves[] = {
        {"zoom in at a corner, pan the base off the bottom", 6, {0, 0}, {0, -3000}},
        {"zoom in, pan it off the top", 6, {720, 1280}, {0, 3000}},
        {"pan it off the side", 0, {}, {4000, 0}},
        {"zoom out as far as it goes", -20, {360, 640}, {-4000, 0}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        control->ResetView();
        if (m.zoomSteps != 0) control->Zoom(m.zoomSteps, m.zoomAt);
        control->Pan(m.pan);
        const Band band = ClearBand(*camera, *control);
        EXPECT_LE(band.left, centre.x);
        EXPECT_GE(band.right, centre.x);
        EXPECT_LE(band.bottom, centre.y + 1e-3f) << "the base never slips under the bottom controls";
        EXPECT_GE(band.top, centre.y - 1e-3f) << "nor under the top bar";
        EXPECT_LE(camera->orthographicSize, std::max(20.0f, homeSize) + 1e-3f);
    }
    control->ResetView();
    EXPECT_EQ(object->localPosition(), home);
    EXPECT_EQ(camera->orthographicSize, homeSize);
}

TEST_F(CameraPanZoomTest, ADoubleClickOnEmptyGroundResetsTheView) {
    control->frameMin = {-11, -2};
    control->frameMax = {11, 5};
    control->Awake();
    world.Step(1.0f / 60, 1.0f / 60);  // its Start frames the base
    const Vec3 home = object->localPosition();
    control->Zoom(4, {100, 100});
    const Vec3 zoomed = object->localPosition();
    ASSERT_NE(zoomed, home);
    const auto pass = [this](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60, 1.0f / 60);
    };
    router.Tap({360, 640});
    pass(0.5f);  // too slow for a double click
    router.Tap({360, 640});
    EXPECT_EQ(object->localPosition(), zoomed);
    pass(0.2f);
    router.Tap({360, 640});
    EXPECT_EQ(object->localPosition(), home);
}

}  // namespace
}  // namespace qm
