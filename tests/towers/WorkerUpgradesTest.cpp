// The worker upgrades: "workers" sets how many are spawned at set-up, "speed" how fast every worker
// walks, "carry" how much one load holds.

#include "state/DataManager.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessServices.h"
#include "towers/SupplyFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm {
namespace {

using test::kStep;
using test::SupplyFixture;

// Member order matters here: dir is built first because services takes its path, and view is taken
// from services before the constructor body hands its address to the DataManager.
class WorkerUpgradesTest : public SupplyFixture {
protected:
    WorkerUpgradesTest() : services(Options(dir)) {
        DataManager::Context context;
        context.services = &view;
        SceneObject* o = world.CreateObject("DataManager");
        dm = o->AddComponent<DataManager>(context);
        // It holds the configuration and the saved state; its start-up (files, download) is not wanted.
        dm->SetEnabled(false);
    }

    // Static, and given the directory as an argument, because it runs in the initialiser list
    // while the fixture is still being built.
    static HeadlessServices::Options Options(const TempDir& d) {
        HeadlessServices::Options o;
        o.dataDirectory = d.Path().string();
        return o;
    }

    // Adds one configuration row. The tests rely on the value being start + step x level, so 2 and
    // 0.5 at level 3 give 3.5.
    void Configure(const std::string& type, float start, float step) {
        dm->gm.upgradesData.emplace_back(type, kWorkerCategory, type, "", "", 0, 1, start, step, 100.0f,
                                         false);
    }
    // Changes the saved record of that type or appends one if there is none, so repeated calls
    // leave a single record per type.
    void SetLevel(const std::string& type, int level) {
        for (UpgradeData& u : *dm->data.upgradeData)
            if (u.upgradeType == type) {
                u.level = level;
                return;
            }
        dm->data.upgradeData->push_back(UpgradeData{type, level});
    }

    TempDir dir;
    HeadlessServices services;
    Services view = services.View();
    DataManager* dm = nullptr;
};

TEST_F(WorkerUpgradesTest, SetupSpawnsAsManyWorkersAsTheUpgradeGivesOneFrameLater) {
    // The expected count is start + step x level without its fraction: 3 + 1 x 2 gives 5 workers,
    // and 1.5 + 0.7 x 1 = 2.2 gives 2.
    struct Case {
        float start, step;
        int level;
        size_t expected;
    } cases[] = {{1, 1, 0, 1}, {1, 1, 2, 3}, {1.5f, 0.7f, 1, 2}, {0, 1, 0, 0}, {3, 1, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.step << " x " << c.level);
        // All cases share one world and one spawner, so the row of the previous case has to go
        // before the next is added.
        dm->gm.upgradesData.clear();
        Configure("workers", c.start, c.step);
        SetLevel("workers", c.level);
        spawner->Setup();
        world.Step(kStep, kStep);
        EXPECT_EQ(spawner->workers.size(), c.expected);
        // The pool holds at least two workers even when none is spawned. A case expecting two
        // after one that needed three shows that Setup does not carry the grown pool over.
        EXPECT_EQ(spawner->pooledObjects.size(), std::max<size_t>(2, c.expected))
            << "filled, grown only as needed";
        for (const Handle<Worker>& w : spawner->workers) EXPECT_TRUE(w && w->IsActive());
    }
}

TEST_F(WorkerUpgradesTest, WithoutTheWorkersUpgradeNoWorkerIsSpawned) {
    spawner->Setup();
    world.Step(kStep, kStep);
    EXPECT_TRUE(spawner->workers.empty());
    EXPECT_EQ(spawner->pooledObjects.size(), 2u) << "the pool is filled all the same";
}

TEST_F(WorkerUpgradesTest, BuyingSpeedChangesEveryWorkerOnTheField) {
    Configure("speed", 2, 0.5f);
    Worker* first = Spawn();
    Worker* second = Spawn();
    ASSERT_TRUE(first && second);
    // No level is saved yet, so the speed is the plain start value.
    EXPECT_EQ(first->speed, 2);
    EXPECT_EQ(first->ai->speed(), 2);

    SetLevel("speed", 3);
    // Saving a level does not reach workers already walking by itself; UpdateStats passes it on to
    // them. At level 3 the speed is 2 + 0.5 x 3 = 3.5.
    spawner->UpdateStats();
    for (Worker* w : {first, second}) {
        EXPECT_EQ(w->speed, 3.5f);
        EXPECT_EQ(w->ai->speed(), 3.5f) << "the agent walks at the worker's speed";
    }
    EXPECT_EQ(Spawn()->speed, 3.5f) << "a worker spawned later starts at the bought speed";
}

TEST_F(WorkerUpgradesTest, LoadFollowsTheCarryUpgradeAndItsSavedLevel) {
    game->maxLoad = 7;
    game->UpdateWorkerLoad();
    EXPECT_EQ(game->maxLoad, 7) << "no \"carry\" configured: the load stays";

    Configure("carry", 2, 1.5f);
    dm->data.upgradeData->clear();
    game->UpdateWorkerLoad();
    EXPECT_EQ(game->maxLoad, 2) << "no saved record: level 0";
    SetLevel("carry", 3);
    game->UpdateWorkerLoad();
    // 2 + 1.5 x 3 = 6.5, so a load may hold a fraction.
    EXPECT_EQ(game->maxLoad, 6.5f);

    Tower* tower = AddTower({3, 2}, 2, 0);
    Worker* w = Spawn();
    ASSERT_TRUE(w);
    // Waiting stops at the first delivery, so the count compared below is one load and not the sum
    // of several.
    ASSERT_TRUE(RunUntil([&] { return tower->bullets > 0; }, 10));
    EXPECT_EQ(tower->bullets, 6.5f) << "one load of the bought size";
}

}  // namespace
}  // namespace qm
