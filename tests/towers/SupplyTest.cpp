// Dispatch: which tower or wall point an idle worker is sent to, counting what other workers carry.

#include "towers/SupplyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::kStep;
using test::SupplyFixture;

// Dispatch is asked directly here: a worker's state and load are set by hand and FindWork is
// called at once, so no row depends on walking times.
class SupplyTest : public SupplyFixture {};

// The projected stock of a tower is its own stock plus the loads on the way to it, and the lowest
// projection still below capacity wins. With stocks of 10 and 12 and a load of 5 on the way, the
// projections are 15 and 12, so index 1 is expected.
struct DispatchCase {
    const char* name;
    float first, second;  ///< stocks of two level-2 towers (capacity 20)
    float onWayToFirst;   ///< carried by another worker towards the first tower
    WorkerState carrier;
    bool carrierLoaded;
    bool firstBuilding;  ///< the first tower is still being built
    int expected;        ///< index of the tower chosen, -1 for none
};

TEST_F(SupplyTest, IdleWorkerGoesToTheTowerWithTheLowestProjectedStock) {
    const DispatchCase cases[] = {
        {"lowest stock first", 10, 12, 0, WorkerState::Run, true, false, 0},
        {"a load on the way counts: 12 < 10 + 5", 10, 12, 5, WorkerState::Run, true, false, 1},
        {"a load being picked up counts too", 10, 12, 5, WorkerState::Pick, true, false, 1},
        {"a load being dropped no longer counts", 10, 12, 5, WorkerState::Drop, true, false, 0},
        {"an unloaded worker carries nothing", 10, 12, 5, WorkerState::Run, false, false, 0},
        {"equal projections: the first in child order", 10, 15, 5, WorkerState::Run, true, false, 0},
        {"a tower still building is not served", 0, 12, 0, WorkerState::Run, true, true, 1},
        {"projected full everywhere: no tower", 15, 20, 5, WorkerState::Run, true, false, -1},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the towers of the previous row and keeps the crafter. The two steps that follow
        // let the removals take effect, otherwise old towers would compete with the new pair.
        for (SceneObject* child : container->Children())
            if (child != crafter) world.Destroy(child);
        Run(kStep * 2);
        Tower* towers[2] = {AddTower({-3, 2}, 2, c.first, !c.firstBuilding), AddTower({3, 2}, 2, c.second)};
        // The rows are worked out for a capacity of 20. In the last one 15 + 5 = 20 and 20 leave
        // no tower with room.
        ASSERT_EQ(towers[1]->maxBullets, 20);
        Worker* carrier = Spawn();
        Worker* idle = Spawn();
        ASSERT_TRUE(carrier && idle);
        Carrying(*carrier, c.carrier, c.onWayToFirst, towers[0]);
        // Set after Carrying, so that the row's flag has the last word. The unloaded row passes 5
        // to Carrying and still expects 0 on the way.
        carrier->loaded = c.carrierLoaded;
        // A spawned worker starts in Run towards the crafter; it is put into Idle by hand instead
        // of being walked there.
        idle->ChangeState(WorkerState::Idle);

        EXPECT_EQ(game->BulletsOnWay(towers[0]),
                  c.carrierLoaded && c.carrier != WorkerState::Drop ? c.onWayToFirst : 0);
        EXPECT_EQ(game->BulletsOnWay(towers[1]), 0);
        Tower* expected = c.expected < 0 ? nullptr : towers[c.expected];
        // Asked before FindWork, because a load counts from Pick on and the idle worker's own load
        // would then change the projections.
        EXPECT_EQ(game->FindTower(), expected);

        idle->FindWork();
        if (expected) {
            EXPECT_EQ(idle->workerState, WorkerState::Pick);
            EXPECT_EQ(idle->targetTower.Get(), expected);
            EXPECT_EQ(idle->newTarget.Get(), &expected->gameObject());
            EXPECT_EQ(idle->curTarget, "Tower");
            EXPECT_TRUE(idle->loaded);
            EXPECT_EQ(idle->load, game->maxLoad);
            EXPECT_EQ(idle->resourceIcon->sprite.kind, Sprite::Kind::Rectangle) << "the ammunition picture";
        } else {
            EXPECT_EQ(idle->workerState, WorkerState::Idle) << "full towers and a full wall: nothing to do";
        }
        // The next round starts with every worker back in the pool.
        for (const Handle<Worker>& w : spawner->workers) w->gameObject().SetActive(false);
    }
}

// Capacity of the wall is 100 in these rows, and the wall gets a worker when no tower is short, a
// delivery point exists and health plus load on the way is below that.
struct WallCase {
    const char* name;
    float wallHealth;
    float onWay;  ///< repair material already carried to the wall
    bool towerShort;
    bool withTargets;
    const char* expected;  ///< curTarget after FindWork, "" when the worker stays idle
};

TEST_F(SupplyTest, WallIsRepairedOnlyWhenEveryTowerIsFull) {
    const WallCase cases[] = {
        {"90 + 2 < 100: another worker goes although the first repairs 20", 90, 2, false, true, "Wall"},
        {"98 + 2 reaches the maximum: stay", 98, 2, false, true, ""},
        {"a full wall: stay", 100, 0, false, true, ""},
        {"a tower short of ammunition comes first", 50, 0, true, true, "Tower"},
        {"no delivery point: stay", 50, 0, false, false, ""},
    };
    // Kept as a copy because one row empties game->wallTargets and later checks still need the
    // full list.
    const std::vector<ObjectRef> points = game->wallTargets;
    Tower* tower = AddTower({3, 2}, 1, 10);
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A level-1 tower holds 10, so 4 leaves it short and 10 makes it full; the same tower
        // serves every row.
        tower->bullets = c.towerShort ? 4 : 10;
        game->wallHealth = c.wallHealth;
        game->wallTargets = c.withTargets ? points : std::vector<ObjectRef>{};
        Worker* carrier = Spawn();
        Worker* idle = Spawn();
        ASSERT_TRUE(carrier && idle);
        // A null tower marks the load as repair material for the wall.
        if (c.onWay > 0) Carrying(*carrier, WorkerState::Run, c.onWay, nullptr);
        idle->ChangeState(WorkerState::Idle);
        // HealthOnWay gives units of load, not the health they will restore. That is why 90 with 2
        // units on the way is taken as 92.
        EXPECT_EQ(game->HealthOnWay(), c.onWay);

        idle->FindWork();
        EXPECT_EQ(idle->curTarget, c.expected);
        // The row holds a C string, so it is wrapped to compare characters and not addresses.
        if (std::string(c.expected) == "Wall") {
            EXPECT_EQ(idle->workerState, WorkerState::Pick);
            // Which point is taken is random, so membership in the list is all that can be asked
            // here.
            EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const ObjectRef& p) {
                return p.Get() == idle->newTarget.Get();
            })) << "one of the wall's delivery points";
            EXPECT_EQ(idle->targetTower.Get(), nullptr);
            EXPECT_EQ(idle->resourceIcon->sprite.kind, Sprite::Kind::Circle) << "the repair material picture";
            EXPECT_EQ(game->HealthOnWay(), c.onWay + game->maxLoad) << "counted from the moment it is loaded";
        } else if (c.expected[0] == '\0') {
            EXPECT_EQ(idle->workerState, WorkerState::Idle);
            EXPECT_FALSE(idle->loaded);
        }
        // Hiding the workers takes their loads out of the count, so the next row's HealthOnWay
        // sees that row's carrier alone.
        for (const Handle<Worker>& w : spawner->workers) w->gameObject().SetActive(false);
    }
}

// The tower is full and the wall low, so each FindWork picks a wall point. No time passes between
// draws, so nothing is delivered and wallHealth stays at 10.
TEST_F(SupplyTest, WallPointsAreDrawnUniformly) {
    AddTower({3, 2}, 1, 10);
    game->wallHealth = 10;
    Worker* w = Spawn();
    ASSERT_TRUE(w);
    int firstPoint = 0;
    const int draws = 400;
    for (int i = 0; i < draws; ++i) {
        w->ChangeState(WorkerState::Idle);
        w->FindWork();
        firstPoint += w->newTarget.Get() == game->wallTargets[0].Get();
    }
    // With two equally likely points 200 hits are expected and the standard deviation is 10, so a
    // margin of 60 fails only when the draw is really uneven.
    EXPECT_GT(firstPoint, draws / 2 - 60);
    EXPECT_LT(firstPoint, draws / 2 + 60);
}

// FindCrafter keeps its first answer until that object is gone, then searches again, and returns
// null when no crafter is left. The step after each Destroy lets the removal take effect before
// the next question.
TEST_F(SupplyTest, CrafterIsFoundOnceAndLookedUpAgainWhenItIsGone) {
    EXPECT_EQ(game->FindCrafter(), crafter);
    // A later crafter does not replace the cached one while it stands.
    SceneObject* second = world.CreateObject("Crafter", container);
    second->AddComponent<Building>()->nodeType = "Crafter";
    EXPECT_EQ(game->FindCrafter(), crafter);
    world.Destroy(crafter);
    Run(kStep);
    EXPECT_EQ(game->FindCrafter(), second);
    world.Destroy(second);
    Run(kStep);
    EXPECT_EQ(game->FindCrafter(), nullptr);
}

}  // namespace
}  // namespace qm
