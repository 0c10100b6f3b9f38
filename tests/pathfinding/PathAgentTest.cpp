/*
 * Walks agents over a small grid by hand, with no engine world, to pin down when requests are
 * made, answered and walked. Obstacles go into the service through Scan, which builds the graph;
 * SetDestination queues a request, Update answers it, and Advance moves along the resulting path.
 * The agent does not own its position: Advance takes the current one and returns the next, so each
 * test must feed the result back in. The flags are read between these calls, which makes the order
 * of Update and Advance part of what is tested.
 */
#include "pathfinding/PathAgentCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pathfinding/GridFixture.h"
#include "pathfinding/PathService.h"

namespace qm {
namespace {

using test::At;
using test::UnitGrid;

constexpr float kStep = 1.0f / 60;

// A 20 x 10 field split by a wall at x = 10 with a door (y = 2) that can be closed, and a gap
// (y = 8) that is always open.
class PathAgentTest : public ::testing::Test {
protected:
    PathAgentTest() : service(UnitGrid(20, 10)) {
        for (int y = 0; y < 10; ++y) {
            if (y == 8) continue;
            // Only the door's id is kept, because it is the one box that tests switch on and off
            // later.
            const size_t id = walls.AddBox(At(10, y), {0.45f, 0.45f});
            if (y == 2) door = id;
        }
        // Must come before the scan, so that the first graph already has the door open.
        walls.SetActive(door, false);
        service.Scan(walls);
    }

    // One simulation step as the engine runs it: the service answers, then every agent walks.
    void Step(PathAgentCore& agent, PathVec& position, float dt = kStep) {
        // Update goes first so that a destination set before the step is both answered and walked
        // within it. A re-plan that Advance asks for stays pending until the next Step, which is
        // how tests get to see it.
        service.Update();
        position = agent.Advance(position, dt);
    }

    // Agents keep a pointer to this service. In the fixture's tests they are locals of the test
    // body, so they are gone before it is.
    PathService service;
    ObstacleList walls;
    size_t door = 0;
};

TEST_F(PathAgentTest, WalksThePathAtSpeedAndRaisesTheArrivalFlags) {
    PathAgentCore agent(&service);
    agent.speed = 3;
    PathVec position = At(2, 2);
    // SetDestination takes only the goal, so the agent learns where it stands from Advance. The
    // tests therefore advance once before they ask for a path.
    position = agent.Advance(position, kStep);  // first sight of the agent: no destination yet
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.reachedEndOfPath());

    const PathVec goal = At(17, 2);
    agent.SetDestination(goal);
    EXPECT_TRUE(agent.pathPending()) << "asked at once";
    Step(agent, position);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.reachedEndOfPath());
    EXPECT_TRUE(agent.pathReachesDestination());
    EXPECT_EQ(agent.steeringTarget(), goal) << "straight through the open door";
    // Speed 3 over 1/60 s is 0.05 units, so the step that answered the request also walked a full
    // stride.
    EXPECT_NEAR(PathVec::Distance(position, At(2, 2)), 3 * kStep, 1e-5f);

    // Starts at 1 because the Step above has already walked once.
    int steps = 1;
    while (!agent.reachedEndOfPath() && steps < 1000) {
        Step(agent, position);
        ++steps;
    }
    // Exact equality: the last stride has to stop on the goal instead of passing it.
    EXPECT_EQ(position, goal);
    // 15 units at 0.05 a step is nominally 300 steps, or 5 seconds. A re-plan on the way that cost
    // even a single step of walking would make the count too high.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(15.0f / (3 * kStep))));
    EXPECT_EQ(agent.steeringTarget(), goal);
}

TEST_F(PathAgentTest, ReplanningAtTheEndShowsPendingTogetherWithArrival) {
    // The boss tells that it stands at the wall by a pending re-plan while at the end of its path.
    PathAgentCore agent(&service);
    // 3 units at speed 10 take 18 steps (0.3 s), while the re-plan is due after 0.5 s. The agent
    // has thus arrived before the re-plan is asked for, and both flags can be seen at once.
    agent.speed = 10;
    agent.repathRate = 0.5f;
    PathVec position = At(2, 2);
    position = agent.Advance(position, kStep);
    agent.SetDestination(At(5, 2));
    bool seenTogether = false;
    for (int i = 0; i < 120 && !seenTogether; ++i) {
        Step(agent, position);
        // Holds only between two Steps: Advance has just asked for the re-plan, and the Update of
        // the next Step answers it.
        seenTogether = agent.pathPending() && agent.reachedEndOfPath();
    }
    EXPECT_TRUE(seenTogether);
    Step(agent, position);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.reachedEndOfPath()) << "the re-plan from the end keeps the agent arrived";

    // A new destination is not reached yet, even before its path comes, and also when it replaces
    // the destination of a re-plan that is still waiting.
    agent.SetDestination(At(5, 7));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.reachedEndOfPath());
    // Waits for the next re-plan made at the end of the path, so that the destination below is set
    // while a request is in the queue.
    for (int i = 0; i < 120 && !(agent.pathPending() && agent.reachedEndOfPath()); ++i) Step(agent, position);
    ASSERT_TRUE(agent.pathPending() && agent.reachedEndOfPath());
    agent.SetDestination(At(2, 2));
    EXPECT_FALSE(agent.reachedEndOfPath());
    Step(agent, position);
    EXPECT_EQ(agent.path().back(), At(2, 2)) << "the waiting request took the newest destination";
}

TEST_F(PathAgentTest, CanMoveStopsAndResumesOnTheSamePath) {
    PathAgentCore agent(&service);
    agent.speed = 2;
    PathVec position = At(2, 5);
    position = agent.Advance(position, kStep);
    agent.SetDestination(At(17, 5));
    // Staying under the interval keeps a re-plan from swapping the path before it is recorded. The
    // agent covers 20 * 2/60, about 0.67 units.
    for (int i = 0; i < 20; ++i) Step(agent, position);  // a third of the re-plan interval
    const std::vector<PathVec> path = agent.path();
    const size_t index = agent.pathIndex();
    const PathVec stoppedAt = position;

    agent.canMove = false;
    // 60 steps are a whole re-plan interval, so a timer that still raised requests while stopped
    // would show up here.
    for (int i = 0; i < 60; ++i) {
        Step(agent, position);
        EXPECT_FALSE(agent.pathPending()) << "a stopped agent does not re-plan";
    }
    EXPECT_EQ(position, stoppedAt);

    agent.canMove = true;
    // One step only: a re-plan asked for during it could not be answered before the next Update,
    // so the recorded path must still be in use.
    Step(agent, position);
    EXPECT_EQ(agent.path(), path);
    EXPECT_EQ(agent.pathIndex(), index);
    EXPECT_NEAR(PathVec::Distance(position, stoppedAt), 2 * kStep, 1e-5f);
    // Still heading for the same corner.
    const PathVec toCorner = agent.steeringTarget() - stoppedAt;
    const PathVec moved = position - stoppedAt;
    // The dot product divided by both lengths is the cosine of the angle between them, and 1 means
    // the same direction. The distance check above also ensures that the move is not zero, which
    // the division needs.
    EXPECT_NEAR(PathVec::Dot(toCorner, moved) / (toCorner.Length() * moved.Length()), 1.0f, 1e-4f);
}

TEST_F(PathAgentTest, SpeedChangeAppliesAtOnce) {
    PathAgentCore agent(&service);
    agent.speed = 1;
    PathVec position = At(1, 0);
    position = agent.Advance(position, kStep);
    agent.SetDestination(At(8, 0));
    Step(agent, position);
    // With dt = 0.1 the strides are 0.4, 0.05, 0 and 0, as a negative speed counts as standing
    // still. Together they stay far below the 7 units to the goal, so arrival never shortens one.
    for (const float speed : {4.0f, 0.5f, 0.0f, -3.0f}) {
        agent.speed = speed;
        const PathVec before = position;
        Step(agent, position, 0.1f);
        EXPECT_NEAR(PathVec::Distance(before, position), std::max(speed, 0.0f) * 0.1f, 1e-5f) << speed;
    }
}

TEST_F(PathAgentTest, RescanAfterADoorClosesAndOpensReplansEveryone) {
    PathAgentCore agent(&service);
    agent.speed = 1;
    agent.repathRate = 0;  // only the rescans re-plan
    PathVec position = At(3, 2);
    position = agent.Advance(position, kStep);
    agent.SetDestination(At(16, 2));
    Step(agent, position);
    ASSERT_EQ(agent.path().size(), 2u) << "straight through the open door";

    walls.SetActive(door, true);
    service.Scan(walls);
    // No Step has run since the scan, so Scan itself must have put the agent back in the queue.
    EXPECT_TRUE(agent.pathPending());
    Step(agent, position);
    ASSERT_GT(agent.path().size(), 2u);
    // Looks at the corner points only; the legs between them are not checked here.
    for (const PathVec p : agent.path()) EXPECT_NE(service.graph().CellAt(p), (GridCell{10, 2}));
    bool viaGap = false;
    for (const PathVec p : agent.path()) viaGap |= service.graph().CellAt(p).y == 8;
    EXPECT_TRUE(viaGap) << "around through the upper gap";

    walls.SetActive(door, false);
    service.Scan(walls);
    Step(agent, position);
    EXPECT_EQ(agent.path().size(), 2u) << "the door is open again";
}

TEST_F(PathAgentTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    // Close both openings: the right half is its own region.
    walls.SetActive(door, true);
    // The id is dropped because this box is never opened again.
    walls.AddBox(At(10, 8), {0.45f, 0.45f});
    service.Scan(walls);
    PathAgentCore agent(&service);
    // About 0.83 units a step, so the 60 steps allowed below are ample for the 7 or so units to
    // the wall.
    agent.speed = 50;
    PathVec position = At(2, 4);
    position = agent.Advance(position, kStep);
    agent.SetDestination(At(15, 4));
    Step(agent, position);
    EXPECT_FALSE(agent.pathPending()) << "answered in one step";
    EXPECT_FALSE(agent.pathReachesDestination());
    for (int i = 0; i < 60 && !agent.reachedEndOfPath(); ++i) Step(agent, position);
    EXPECT_TRUE(agent.reachedEndOfPath());
    // The wall fills column 10, so cell 9 in the destination's own row 4 is the closest one on the
    // agent's side.
    EXPECT_EQ(service.graph().CellAt(position), (GridCell{9, 4}));
}

TEST_F(PathAgentTest, RelocatedAgentDropsItsOldPath) {
    PathAgentCore agent(&service);
    agent.speed = 1;
    PathVec position = At(2, 5);
    position = agent.Advance(position, kStep);
    agent.SetDestination(At(17, 5));
    Step(agent, position);
    ASSERT_FALSE(agent.path().empty());

    // Taken from the pool and placed on the other side of the wall.
    position = At(15, 1);
    // Nothing but the changed argument to Advance tells the agent that it was moved. This step's
    // Update has nothing to answer yet; Advance then drops the old path and asks again, and the
    // second Step brings the new one.
    Step(agent, position);
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(position, At(15, 1)) << "no walking along a path from elsewhere";
    Step(agent, position);
    EXPECT_EQ(agent.path().front(), At(15, 1));
    EXPECT_EQ(agent.path().back(), At(17, 5));
}

TEST_F(PathAgentTest, BudgetSpreadsRequestsOverStepsInArrivalOrder) {
    service.searchBudget = 1;  // one request per step
    std::vector<std::unique_ptr<PathAgentCore>> agents;
    std::vector<PathVec> positions;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(std::make_unique<PathAgentCore>(&service));
        positions.push_back(At(1, i));
        positions[i] = agents[i]->Advance(positions[i], kStep);
        agents[i]->SetDestination(At(18, i));
    }
    EXPECT_EQ(service.pendingCount(), 5u);
    // The empty slot stays in the vector so that indexes keep matching the expected order; the
    // loop below skips it.
    agents[3].reset();  // gone while waiting: its request goes with it
    EXPECT_EQ(service.pendingCount(), 4u);
    for (const int expected : {0, 1, 2, 4}) {
        for (size_t i = 0; i < agents.size(); ++i) {
            // Advance runs before Update here, the reverse of Step, so that positions holds
            // exactly where each agent stood when its request was served.
            if (agents[i]) positions[i] = agents[i]->Advance(positions[i], kStep);
        }
        service.Update();
        EXPECT_EQ(service.lastUpdateServed(), 1u);
        EXPECT_FALSE(agents[expected]->pathPending()) << expected;
        // Planned from where the agent stood when served, not where it asked.
        EXPECT_EQ(agents[expected]->path().front(), positions[expected]);
    }
    EXPECT_EQ(service.pendingCount(), 0u);
}

// The agent is declared outside the block so that the service dies first. It must cope with having
// no service, with one that has no grid yet, and with one that goes away.
TEST(PathServiceLifetime, RequestsWaitForTheFirstScanAndAgentsOutliveTheService) {
    PathAgentCore agent;
    {
        PathService service(UnitGrid(10, 10));
        agent.SetService(&service);
        PathVec position = agent.Advance(At(1, 1), kStep);
        agent.SetDestination(At(8, 8));
        service.Update();
        EXPECT_TRUE(agent.pathPending()) << "no grid yet";
        ObstacleList none;
        service.Scan(none);
        service.Update();
        EXPECT_FALSE(agent.pathPending());
        position = agent.Advance(position, kStep);
        // Left unanswered on purpose, so that the service is destroyed with a request still in its
        // queue.
        agent.SetDestination(At(1, 8));
        EXPECT_EQ(service.pendingCount(), 1u);
    }
    // The agent was never told to let go, so the service must clear the pointer as it is
    // destroyed.
    EXPECT_EQ(agent.service(), nullptr);
    agent.Advance(At(1, 1), kStep);  // must not touch the gone service
    PathAgentCore copy = agent;
    EXPECT_FALSE(copy.hasDestination()) << "copies take settings only";
}

}  // namespace
}  // namespace qm
