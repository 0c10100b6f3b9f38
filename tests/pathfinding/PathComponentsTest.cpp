/*
 * Runs the grid and agent components inside a real world, where colliders block cells and agents
 * walk as the world steps. The grid first scans in its Start, during the first Step, and
 * afterwards only when Scan is called; until then a shown or hidden collider changes nothing. A
 * test therefore sets up the door, steps once, gives a destination, and steps again before it
 * reads where the agent is heading.
 */
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/LayerMask.h"
#include "engine/World.h"
#include "pathfinding/GridFixture.h"
#include "pathfinding/PathAgent.h"
#include "pathfinding/PathGrid.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// One step at 60 per second; at speed 2 an agent covers 2 / 60, about 0.033 units, in it.
constexpr float kStep = 1.0f / 60;
constexpr int kWallLayer = 21;

// A 20 x 10 field cut by a wall of box colliders at x = 10 with one gap at y = 8; a door piece at
// y = 2 starts hidden. A circle collider on another layer must not block anything.
class PathComponentsTest : public ::testing::Test {
protected:
    // The layer needs its name before a grid looks it up, so it is defined once, ahead of the
    // first fixture.
    static void SetUpTestSuite() { LayerMask::DefineLayer(kWallLayer, "PathTestWall"); }

    PathComponentsTest() {
        SceneObject* gridObject = world.CreateObject("Grid");
        grid = gridObject->AddComponent<PathGrid>();
        grid->settings = test::UnitGrid(20, 10);
        grid->obstacleLayers = {"PathTestWall"};
        SceneObject* wall = world.CreateObject("Wall");
        for (int y = 0; y < 10; ++y) {
            // The missing piece leaves cell (10, 8) as the only way through while the door is
            // shown.
            if (y == 8) continue;
            SceneObject* piece = world.CreateObject("Piece" + std::to_string(y), wall);
            piece->layer = kWallLayer;
            // Cell centres lie at half units. A box of 0.9 centred there stays within its own cell
            // and leaves the neighbours open.
            piece->SetLocalPosition(Vec3{10.5f, y + 0.5f, 0});
            piece->AddComponent<BoxCollider2D>(Vec2{0.9f, 0.9f});
            if (y == 2) door = piece;
        }
        // Hidden before any Step, so the first scan finds the door cell open unless a test shows
        // the piece first.
        door->SetActive(false);
        SceneObject* decoration = world.CreateObject("Bush");
        decoration->SetLocalPosition(Vec3{5.5f, 2.5f, 0});
        decoration->AddComponent<CircleCollider2D>(0.45f);
    }
    ~PathComponentsTest() override { world.Shutdown(); }

    PathAgent* MakeAgent(Vec2 at, float speed) {
        SceneObject* o = world.CreateObject("Walker");
        // The depth of 3 is there so that a test can tell whether walking changes it.
        o->SetLocalPosition(Vec3{at, 3});
        auto* agent = o->AddComponent<PathAgent>();
        agent->SetSpeed(speed);
        return agent;
    }
    // Steps at least once before asking, so an answer from before the new destination cannot end
    // the run early. The limit stops an agent that never arrives; callers then notice by its
    // position.
    int RunUntilArrived(PathAgent& agent, int limit = 2000) {
        int steps = 0;
        do {
            world.Step(kStep, kStep);
            ++steps;
        } while (!agent.reachedEndOfPath() && steps < limit);
        return steps;
    }

    World world;
    PathGrid* grid = nullptr;
    SceneObject* door = nullptr;
};

TEST_F(PathComponentsTest, AgentGoesRoundThroughTheGapUntilTheDoorIsHidden) {
    door->SetActive(true);
    PathAgent* agent = MakeAgent({2.5f, 2.5f}, 6);
    world.Step(kStep, kStep);  // Start scans the grid
    ASSERT_TRUE(grid->isScanned());
    EXPECT_FALSE(grid->service().graph().IsWalkable({10, 2}));
    EXPECT_TRUE(grid->service().graph().IsWalkable({5, 2})) << "colliders on other layers do not block";
    agent->SetDestination({17.5f, 2.5f});
    EXPECT_TRUE(agent->pathPending()) << "asked at once";
    world.Step(kStep, kStep);
    EXPECT_GT(agent->steeringTarget().y, 7.0f) << "round through the gap at y = 8";
    RunUntilArrived(*agent);
    SceneObject& self = agent->gameObject();
    EXPECT_EQ(self.Position2D(), (Vec2{17.5f, 2.5f}));
    EXPECT_EQ(self.Position().z, 3) << "depth is kept";

    door->SetActive(false);
    // Without this scan the door cell would still count as blocked and the way back would lead
    // through the gap again.
    grid->Scan();
    agent->SetDestination({2.5f, 2.5f});
    world.Step(kStep, kStep);
    // A steering target equal to the destination means that no corner lies between.
    EXPECT_EQ(agent->steeringTarget(), (Vec2{2.5f, 2.5f})) << "straight through the opened door";
}

TEST_F(PathComponentsTest, RescanAfterAPieceIsShownReroutes) {
    world.Step(kStep, kStep);
    EXPECT_TRUE(grid->service().graph().IsWalkable({10, 2})) << "a hidden piece blocks nothing";
    door->SetActive(true);
    EXPECT_TRUE(grid->service().graph().IsWalkable({10, 2})) << "the grid changes only on a scan";
    grid->Scan();
    EXPECT_FALSE(grid->service().graph().IsWalkable({10, 2}));
}

TEST_F(PathComponentsTest, CanMoveFalseHoldsAndHidingForgetsThePath) {
    PathAgent* agent = MakeAgent({2.5f, 5.5f}, 2);
    world.Step(kStep, kStep);
    agent->SetDestination({8.5f, 5.5f});
    world.Step(kStep, kStep);
    world.Step(kStep, kStep);
    const Vec2 before = agent->gameObject().Position2D();
    agent->SetCanMove(false);
    // Half a second of steps: at speed 2 the agent would move a whole unit if it were not held.
    for (int i = 0; i < 30; ++i) world.Step(kStep, kStep);
    EXPECT_EQ(agent->gameObject().Position2D(), before);
    agent->SetCanMove(true);
    world.Step(kStep, kStep);
    // No new destination was given, so one step's movement shows that the path outlived the pause.
    EXPECT_NEAR(agent->gameObject().Position2D().x, before.x + 2 * kStep, 1e-4f)
        << "resumes on the same path";

    agent->gameObject().SetActive(false);
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_FALSE(agent->pathPending());
    agent->gameObject().SetLocalPosition(Vec3{3.5f, 3.5f, 0});
    agent->gameObject().SetActive(true);
    agent->SetDestination({3.5f, 6.5f});
    world.Step(kStep, kStep);
    EXPECT_EQ(agent->steeringTarget(), (Vec2{3.5f, 6.5f})) << "planned from where it was placed";
    // The path is planned and its first step walked within the same world step.
    EXPECT_NEAR(agent->gameObject().Position2D().y, 3.5f + 2 * kStep, 1e-4f);
}

TEST_F(PathComponentsTest, ASecondGridRemovesItself) {
    SceneObject* other = world.CreateObject("Grid2");
    other->AddComponent<PathGrid>();
    // No Step has run, so the second grid has to give up its object already while it is being
    // added.
    EXPECT_TRUE(other->IsBeingDestroyed());
    EXPECT_EQ(world.Single<PathGrid>(), grid);
}

}  // namespace
}  // namespace qm
