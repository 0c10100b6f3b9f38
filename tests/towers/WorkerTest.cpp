// A worker's cycle on a real path grid: crafter, pick, carry, drop and back; the stuck check; a
// tower that vanishes on the way; a load of nothing.

#include "towers/SupplyFixture.h"

#include "engine/BoxCollider2D.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

using test::kStep;
using test::SupplyFixture;

class WorkerTest : public SupplyFixture {
protected:
    /// The states a worker passes through, with where it was heading, without repeats.
    struct Trail {
        std::vector<std::pair<WorkerState, std::string>> steps;
        // Called on every check, but a step is added only when state or target changes, so a long
        // walk takes one entry.
        void Note(const Worker& w) {
            std::pair<WorkerState, std::string> now{w.workerState, w.curTarget};
            if (steps.empty() || steps.back() != now) steps.push_back(std::move(now));
        }
        // Looks for the run as neighbouring steps, with nothing in between. Adding run.size() to
        // i, instead of subtracting it from steps.size(), keeps the unsigned bound right when the
        // trail is still shorter than the run.
        bool Contains(const std::vector<std::pair<WorkerState, std::string>>& run) const {
            for (size_t i = 0; i + run.size() <= steps.size(); ++i)
                if (std::equal(run.begin(), run.end(), steps.begin() + static_cast<long>(i))) return true;
            return false;
        }
    };

    // A box on the blocking layer, which paths have to go round.
    void Block(Vec2 center, Vec2 size) {
        SceneObject* o = world.CreateObject("Block");
        o->layer = test::kBlockLayer;
        o->SetPosition(center);
        o->AddComponent<BoxCollider2D>(size);
    }

    double Now() const { return world.time().time; }
};

using S = WorkerState;

TEST_F(WorkerTest, CarriesAmmunitionToTheEmptiestTowerAndWalksBack) {
    Tower* tower = AddTower({-4, 2}, 1, 0);
    Worker* w = Spawn();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->workerState, S::Run);
    EXPECT_EQ(w->curTarget, "Crafter");
    EXPECT_FALSE(w->resourceCarry->activeSelf()) << "hidden on activation";

    Trail trail;
    // One sighting of the mirrored sprite is enough for facedLeft, while a single check with the
    // load hidden spoils loadShown.
    bool facedLeft = false;
    bool loadShown = true;
    Vec2 dropAt{}, dropTarget{};
    ASSERT_TRUE(RunUntil(
        [&] {
            trail.Note(*w);
            if (w->workerState == S::Run && w->curTarget == "Tower") {
                facedLeft |= w->worker->localScale().x < 0;
                loadShown &= w->resourceCarry->activeSelf();
            }
            // Written again on every check during the drop, so the values of the last one remain
            // after the delivery.
            if (w->workerState == S::Drop) {
                dropAt = w->gameObject().Position().xy();
                dropTarget = w->targetPosition.xy();
            }
            return tower->bullets > 0;
        },
        10))
        << "no delivery within 10 s";
    EXPECT_EQ(tower->bullets, 2);
    EXPECT_TRUE(loadShown) << "the load is seen all the way to the tower";
    EXPECT_FALSE(w->resourceCarry->activeSelf()) << "and put down with the delivery";
    EXPECT_TRUE(trail.Contains({{S::Idle, ""}, {S::Pick, "Tower"}, {S::Run, "Tower"}, {S::Drop, "Tower"}}));
    EXPECT_TRUE(facedLeft) << "the tower lies to the left";
    // Delivered at the footprint's point nearest to where the load was picked up, then straight back.
    EXPECT_LT(Vec2::Distance(dropAt, dropTarget), Worker::kTowerReach);
    // The pick-up point lies to the right of and below the tower at (-4, 2), so the nearest point
    // of the footprint is its lower right corner, (-3.4, 1.7).
    EXPECT_NEAR(dropTarget.x, -4 + 0.6f, 1e-4f) << "its right edge";
    EXPECT_NEAR(dropTarget.y, 2 - 0.3f, 1e-4f) << "its lower edge";
    EXPECT_EQ(w->workerState, S::Run);
    EXPECT_EQ(w->curTarget, "Crafter");
    // A delivery clears load and target together; a leftover would still count as ammunition on
    // the way.
    EXPECT_FALSE(w->loaded);
    EXPECT_EQ(w->load, 0);
    EXPECT_EQ(w->targetTower.Get(), nullptr);

    // A capacity of 10 at 2 per trip takes five deliveries.
    ASSERT_TRUE(RunUntil([&] { return tower->bullets >= tower->maxBullets; }, 60)) << "never filled";
    EXPECT_EQ(tower->bullets, 10);
    // Time for the last walk back to the crafter.
    Run(2);
    EXPECT_EQ(w->workerState, S::Idle) << "a full tower and a full wall: the worker waits at the crafter";
    EXPECT_LT(Vec2::Distance(w->gameObject().Position().xy(), crafter->Position().xy()),
              Worker::kCrafterReach);
    EXPECT_EQ(tower->bullets, 10);
}

TEST_F(WorkerTest, BlockedWorkerTurnsBackToTheCrafterWithItsLoad) {
    // The tower stands in a closed pen: the path ends at the pen's wall.
    Block({0, 5.6f}, {4, 0.4f});
    // The four blocks close the pen: the side walls span y from 2.2 to 5.8 and overlap the upper
    // and lower bars at the corners.
    Block({0, 2.4f}, {4, 0.4f});
    Block({-2, 4}, {0.4f, 3.6f});
    Block({2, 4}, {0.4f, 3.6f});
    Tower* tower = AddTower({0, 4}, 1, 0);
    Worker* w = Spawn();
    ASSERT_TRUE(w);

    ASSERT_TRUE(RunUntil([&] { return w->workerState == S::Run && w->curTarget == "Tower"; }, 5));
    Vec3 last = w->gameObject().Position();
    double stoppedAt = Now();
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vec3 at = w->gameObject().Position();
            // Moves on with each real movement, so in the end it holds the moment the worker came
            // to a stand. The small threshold ignores rounding noise.
            if (Vec3::Distance(at, last) > 1e-5f) stoppedAt = Now();
            last = at;
            return w->workerState == S::Drop;
        },
        10));
    const double dropAt = Now();
    // The stuck check runs at intervals, so the delay depends on where within an interval the
    // worker stopped, and only a span can be asked for.
    EXPECT_GE(dropAt - stoppedAt, 0.45) << "not before it has stood for about half a second";
    EXPECT_LE(dropAt - stoppedAt, 1.0 + kStep) << "found by the next check at the latest";
    // Too far away to deliver, so this Drop comes from the stuck check and not from an arrival.
    EXPECT_GT(Vec2::Distance(w->gameObject().Position().xy(), w->targetPosition.xy()), Worker::kTowerReach);

    ASSERT_TRUE(RunUntil([&] { return w->workerState != S::Drop; }, 1));
    // State changes are seen only once per step, hence a tolerance of one and a half steps.
    EXPECT_NEAR(Now() - dropAt, Worker::kTurnBackDelay, 1.5 * kStep);
    EXPECT_EQ(w->workerState, S::Run);
    EXPECT_EQ(w->curTarget, "Crafter");
    EXPECT_TRUE(w->loaded) << "the load is kept on the way back";
    EXPECT_EQ(w->load, 2);
    // The load still exists, but the worker now heads for the crafter, so FindTower must not count
    // it for the tower.
    EXPECT_EQ(game->BulletsOnWay(tower), 0) << "no longer on its way to the tower";
    EXPECT_EQ(tower->bullets, 0);

    ASSERT_TRUE(RunUntil([&] { return w->workerState != S::Run; }, 10));
    EXPECT_EQ(w->workerState, S::Idle);
    EXPECT_FALSE(w->loaded) << "discarded at the crafter";
    EXPECT_EQ(tower->bullets, 0);
}

TEST_F(WorkerTest, TowerRemovedOnTheWayMakesTheWorkerDropNothing) {
    Tower* tower = AddTower({0, 6}, 1, 0);
    Worker* w = Spawn();
    ASSERT_TRUE(w);
    ASSERT_TRUE(RunUntil([&] { return w->workerState == S::Run && w->curTarget == "Tower"; }, 5));
    Run(1);  // well away from the crafter
    // The tower pointer is dead after the next step, so from here on only the worker is read.
    world.Destroy(&tower->gameObject());
    Run(2 * kStep);
    EXPECT_EQ(w->workerState, S::Drop) << "at once, where it stands";
    ASSERT_TRUE(RunUntil([&] { return w->workerState != S::Drop; }, 1)) << "the drop animation ends it";
    EXPECT_EQ(w->workerState, S::Run);
    EXPECT_EQ(w->curTarget, "Crafter");
    // Unlike the blocked worker, which keeps its load on the way back, this one loses it with the
    // drop.
    EXPECT_FALSE(w->loaded);
    EXPECT_EQ(w->load, 0);
}

TEST_F(WorkerTest, ZeroLoadWalksTheWholeCycleAndDeliversNothing) {
    // Set before the worker is spawned, so that its first pick already takes nothing.
    game->maxLoad = 0;
    Tower* tower = AddTower({4, 2}, 1, 0);
    Worker* w = Spawn();
    ASSERT_TRUE(w);
    Trail trail;
    bool droppedAtTower = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            trail.Note(*w);
            // A drop within reach is a real arrival; the stuck check can also cause one, but
            // farther off.
            if (w->workerState == S::Drop)
                droppedAtTower |= Vec2::Distance(w->gameObject().Position().xy(), w->targetPosition.xy()) <
                                  Worker::kTowerReach;
            // The pick at the end shows that an empty delivery does not stall the worker: it
            // returns, waits and sets out again.
            return trail.Contains(
                {{S::Drop, "Tower"}, {S::Run, "Crafter"}, {S::Idle, ""}, {S::Pick, "Tower"}});
        },
        15))
        << "the cycle did not close";
    EXPECT_TRUE(droppedAtTower);
    EXPECT_EQ(tower->bullets, 0);
    EXPECT_EQ(w->load, 0);
    EXPECT_EQ(game->FindTower(), tower) << "still the emptiest: the next load goes there too";
}

TEST_F(WorkerTest, RepairMaterialRaisesTheWallByTenPerUnit) {
    // No tower is added, so the wall is the only work there is.
    game->wallHealth = 50;
    Worker* w = Spawn();
    ASSERT_TRUE(w);
    // Stops at the first rise, so exactly one delivery is measured: 50 + 2 x 10 = 70.
    ASSERT_TRUE(RunUntil([&] { return game->wallHealth > 50; }, 15)) << "no repair within 15 s";
    EXPECT_EQ(game->wallHealth, 70) << "a load of 2 repairs 20";
    EXPECT_EQ(w->curTarget, "Crafter");
}

}  // namespace
}  // namespace qm
