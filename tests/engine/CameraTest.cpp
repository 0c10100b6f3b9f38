/*
 * Checks how an orthographic camera maps between screen pixels and world units, and how the main
 * camera of a world is found. The fixture puts one tagged camera at (2, 3), and the tests change
 * its size, viewport rect, aspect or enabled state and ask for points again. Screen y runs down
 * from the top edge while world y runs up, so the mappings flip the vertical axis.
 */
#include "engine/Camera.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* o = world.CreateObject("Main Camera");
        o->tag = "MainCamera";
        // Away from the origin, so a mapping that forgets the camera's position fails.
        o->SetPosition(Vec3{2, 3, -10});
        camera = o->AddComponent<Camera>();
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheView) {
    // 720 x 1280 screen, half height 5: the view is 5.625 x 10 world units around (2, 3).
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
    ExpectNear(camera->ScreenToWorldPoint({360, 640}), {2, 3}, "centre");
    // Half the view is 5 high and 5 * 0.5625 = 2.8125 wide. The top-left pixel therefore lands at
    // x = 2 - 2.8125 and y = 3 + 5 = 8.
    ExpectNear(camera->ScreenToWorldPoint({0, 0}), {2 - 2.8125f, 8}, "top-left");
    ExpectNear(camera->ScreenToWorldPoint({720, 1280}), {2 + 2.8125f, -2}, "bottom-right");

    camera->orthographicSize = 10;  // zoomed out
    ExpectNear(camera->ScreenToWorldPoint({0, 0}), {2 - 5.625f, 13}, "zoomed top-left");
}

TEST_F(CameraTest, RoundTripThroughAViewportRectAndScreenSizes) {
    struct Case {
        Vec2 screen;
        Camera::ViewportRect rect;
        float size;
    };
    const Case cases[] = {
        {{720, 1280}, {0, 0, 1, 1}, 5},
        {{720, 1280}, {0.5f, 0, 0.5f, 1}, 5},
        {{1080, 1920}, {0.1f, 0.2f, 0.8f, 0.5f}, 7.5f},
        {{1920, 1080}, {0, 0, 1, 1}, 3},
    };
    for (const Case& c : cases) {
        Camera::SetScreenSize(world, c.screen);
        camera->rect = c.rect;
        camera->orthographicSize = c.size;
        // The last point lies off the screen: the mapping goes on past the edges without clamping,
        // or the way back would miss it.
        for (Vec2 p : {Vec2{0, 0}, Vec2{123, 456}, Vec2{c.screen.x, c.screen.y}, Vec2{-50, 2000}}) {
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p)), p,
                       "screen -> world -> screen");
        }
        const Vec2 w{4.5f, -1.25f};
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w)), w, "world -> screen -> world");
    }
}

TEST_F(CameraTest, ViewportRectShapesTheViewAndBoundsPointerPoints) {
    camera->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
    // The aspect comes from the viewport's pixels, 360 x 1280, not from the whole screen.
    EXPECT_FLOAT_EQ(camera->aspect(), 360.0f / 1280.0f);
    // The viewport covers x from 360 to 720, so its middle is 540.
    ExpectNear(camera->ScreenToWorldPoint({540, 640}), {2, 3}, "the viewport's centre is the camera's");
    ExpectNear(camera->WorldToViewportPoint({2, 3}), {0.5f, 0.5f}, "viewport centre");
    EXPECT_TRUE(camera->ViewportContainsScreenPoint({600, 100}));
    EXPECT_FALSE(camera->ViewportContainsScreenPoint({100, 100}));

    // A set aspect overrides the one from the viewport until ResetAspect. The height stays 2 * 5 =
    // 10, so aspect 2 makes the view 20 wide.
    camera->SetAspect(2);
    EXPECT_FLOAT_EQ(camera->ViewSize().x, 20);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->ViewSize().x, 10 * 360.0f / 1280.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    SceneObject* other = world.CreateObject("Minimap");
    Camera* minimap = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);
    EXPECT_EQ(Camera::AllCameras(world), (std::vector<Camera*>{camera, minimap}));

    // A disabled component and an inactive object each rule the camera out, so both are tried
    // separately.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr) << "an untagged camera never stands in";
    camera->SetEnabled(true);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    camera->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(world), camera);

    // A world without cameras gives null, which callers of Main must expect.
    World empty;
    EXPECT_EQ(Camera::Main(empty), nullptr);
}

}  // namespace
}  // namespace qm
