#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/PointerHandler.h"
#include "engine/PointerRouter.h"
#include "engine/PointerWiring.h"
#include "engine/World.h"

#include <gtest/gtest.h>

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
        object->localPosition = {0, 10, -10};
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
    tower->localPosition = {0, 10};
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

}  // namespace
}  // namespace qm
