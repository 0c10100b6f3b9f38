// The session recorder's script: what a press became, and frames that keep later inputs at the same
// game time when a hand holds longer than the driver's own drag.

#include "app/SessionRecorder.h"

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/PointerHandler.h"
#include "engine/PointerRouter.h"
#include "engine/PointerWiring.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qm {
namespace {

class Grabbable : public ComponentOf<Grabbable>, public PointerHandler {};

// A 720 x 1280 screen over a camera at the origin (40 pixels per unit); a crate at (-3, 0) and a
// shelf at (3, 0), both taking presses; empty ground elsewhere.
class SessionRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize(world, {720, 1280});
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 16;
        cam->AddComponent<CameraPanZoom>();
        for (const auto& [name, x] : {std::pair{"Crate", -3.0f}, std::pair{"Shelf", 3.0f}}) {
            SceneObject* o = world.CreateObject(name);
            o->SetLocalPosition({x, 0});
            o->AddComponent<BoxCollider2D>()->size = {2, 2};
            o->AddComponent<Grabbable>();
        }
        ConnectPointerToMainCamera(router, world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) recorder.Frame();
    }
    /// A hand's drag: press, `held` frames of moves, release.
    void Drag(Vec2 from, Vec2 to, int held) {
        router.Press(from);
        for (int i = 1; i <= held; ++i) {
            recorder.Frame();
            router.Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(held)));
        }
        router.Release(to);
    }
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        std::istringstream in(recorder.Script());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') out.push_back(line);
        return out;
    }
    std::vector<std::string> Comments() const {
        std::vector<std::string> out;
        std::istringstream in(recorder.Script());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '#') out.push_back(line);
        return out;
    }

    const Vec2 crate{360 - 120, 640}, shelf{360 + 120, 640}, ground{360, 200};
    World world;
    PointerRouter router{world};
    SessionRecorder recorder{world, router, 42, "nofill", "2027-01-05T10:00:00"};
};

TEST_F(SessionRecorderTest, NothingCountsBeforeStartAndTheHeaderNamesTheSeed) {
    Frames(50);
    router.Tap(crate);
    recorder.Key("t");
    EXPECT_EQ(Commands(), std::vector<std::string>{"dump"});
    EXPECT_NE(recorder.Script().find("--seed 42 --ads nofill --clock 2027-01-05T10:00:00 --script FILE"),
              std::string::npos);
}

TEST_F(SessionRecorderTest, TapsDragsAndKeysKeepTheirGameTime) {
    recorder.Start();
    Frames(10);
    router.Press(crate);
    Frames(4);  // the click acts on the release, four frames later
    router.Release(crate);
    Frames(3);
    Drag(crate, shelf, 30);  // 17 frames longer than the driver's drag
    Frames(5);
    recorder.SetInKey(true);
    router.Tap(shelf);  // the key's own tap of its control
    recorder.SetInKey(false);
    recorder.Key("t");
    Frames(7);
    const std::vector<std::string> expected = {"frames 14", "tap Crate",   "frames 3", "drag Crate Shelf",
                                               "frames 22", "key t",       "frames 7", "dump"};
    EXPECT_EQ(Commands(), expected);
}

TEST_F(SessionRecorderTest, AShortDragTakesItsTimeFromTheNextWait) {
    recorder.Start();
    Drag(crate, shelf, 5);  // 8 frames shorter than the driver's
    Frames(20);
    router.Tap(crate);
    const std::vector<std::string> expected = {"drag Crate Shelf", "frames 12", "tap Crate", "dump"};
    EXPECT_EQ(Commands(), expected);
}

TEST_F(SessionRecorderTest, TheGroundAndLooseDropsAreCommentsThatKeepTheTime) {
    recorder.Start();
    Drag(crate, ground, 20);  // dropped where nothing takes it
    Frames(2);
    router.Tap(shelf);
    Drag(ground, {360, 400}, 20);  // a pan (last: it moves the view)
    router.Tap(ground);
    const std::vector<std::string> expected = {"frames 22", "tap Shelf", "frames 20", "dump"};
    EXPECT_EQ(Commands(), expected);
    const std::vector<std::string> comments = Comments();
    ASSERT_EQ(comments.size(), 5u);  // two header lines
    EXPECT_EQ(comments[2], "# dragged Crate onto empty ground (not replayed)");
    EXPECT_EQ(comments[3], "# panned the view");
    EXPECT_EQ(comments[4], "# clicked empty ground");
}

}  // namespace
}  // namespace qm
