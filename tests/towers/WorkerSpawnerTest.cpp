// Spawning workers from the pool: a purchase adds one, a worker shown again is still one worker, a
// recipe without a worker spawns nothing, and the spawner is single.

#include "towers/SupplyFixture.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::kStep;
using test::SupplyFixture;

class WorkerSpawnerTest : public SupplyFixture {};

// StartPooler fills the pool with two workers and the first SpawnWorker takes both, so the one
// bought next can only come from growing the pool.
TEST_F(WorkerSpawnerTest, BuyingAWorkerAddsExactlyOneNearTheContainer) {
    spawner->StartPooler();
    spawner->SpawnWorker(2);
    ASSERT_EQ(spawner->workers.size(), 2u);
    ASSERT_EQ(spawner->pooledObjects.size(), 2u);

    spawner->SpawnWorker(1);
    ASSERT_EQ(spawner->workers.size(), 3u);
    EXPECT_EQ(spawner->pooledObjects.size(), 3u) << "all pooled workers were out: the pool grew by one";
    const Worker* added = spawner->workers.back().Get();
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->IsActive());
    EXPECT_EQ(added->gameObject().name, "Worker");
    EXPECT_EQ(added->gameObject().parent(), spawner->workerContainer.Get());
    const Vec3 home = spawner->workerContainer->Position();
    const Vec3 at = added->gameObject().Position();
    // The spread is checked per axis: a worker may appear anywhere in a square around the
    // container, not in a circle.
    EXPECT_LE(std::abs(at.x - home.x), WorkerSpawner::kSpawnSpread);
    EXPECT_LE(std::abs(at.y - home.y), WorkerSpawner::kSpawnSpread);
    EXPECT_EQ(at.z, home.z);
    EXPECT_EQ(added->workerState, WorkerState::Run);
    EXPECT_EQ(added->GetTarget(), crafter);
    // The path agent has its own speed, which must match the worker's.
    EXPECT_EQ(added->ai->speed(), added->speed);
}

TEST_F(WorkerSpawnerTest, WorkerShownAgainIsListedOnceAndStartsAFreshCycle) {
    Tower* tower = AddTower({3, 2}, 1, 0);
    Worker* w = Spawn();
    ASSERT_TRUE(w);
    // Waits until the worker really has a load under way, so that the zero after its removal means
    // something.
    ASSERT_TRUE(RunUntil([&] { return w->workerState == WorkerState::Run && w->curTarget == "Tower"; }, 5));
    EXPECT_EQ(game->BulletsOnWay(tower), 2);

    // The worker is hidden and parked but stays in the pool, which is why the next Spawn can hand
    // out the same object.
    w->DestroyWorker();
    EXPECT_FALSE(w->IsActive());
    EXPECT_EQ(w->gameObject().Position(), Worker::kParkedPosition);
    EXPECT_EQ(game->BulletsOnWay(tower), 0) << "a removed worker carries nothing anywhere";

    EXPECT_EQ(Spawn(), w) << "the first free worker of the pool";
    // Showing a worker again must not list it twice, or its load would be counted twice.
    EXPECT_EQ(spawner->workers.size(), 1u);
    EXPECT_EQ(w->workerState, WorkerState::Run);
    EXPECT_EQ(w->curTarget, "Crafter");
    // Target and destination of the interrupted trip have to be cleared, or the worker would carry
    // on towards the tower.
    EXPECT_EQ(w->newTarget.Get(), nullptr);
    EXPECT_FALSE(w->isDeleting);
    EXPECT_EQ(game->BulletsOnWay(tower), 0);
    // Its routines run again: it goes back to work.
    EXPECT_TRUE(RunUntil([&] { return tower->bullets > 0; }, 10));
}

TEST_F(WorkerSpawnerTest, RecipeWithoutAWorkerSpawnsNothing) {
    // Emptied before StartPooler, so the pool has nothing to build from and SpawnWorker must cope
    // with getting no worker.
    spawner->itemsToPool.clear();
    spawner->StartPooler();
    spawner->SpawnWorker(3);
    EXPECT_TRUE(spawner->workers.empty());
    EXPECT_TRUE(spawner->pooledObjects.empty());
}

TEST_F(WorkerSpawnerTest, SecondSetupReplacesTheWorkersOfTheFirst) {
    spawner->StartPooler();
    spawner->SpawnWorker(2);
    // The reference turns false once its object is gone. It is taken now because the second setup
    // empties the list.
    const ObjectRef first(&spawner->workers.front()->gameObject());
    spawner->StartPooler();
    EXPECT_TRUE(spawner->workers.empty());
    world.Step(kStep, kStep);
    EXPECT_FALSE(first) << "no worker of the first fill keeps walking uncounted";
    // Two new workers, not four: the pool is replaced and not added to.
    EXPECT_EQ(spawner->pooledObjects.size(), 2u);
}

TEST_F(WorkerSpawnerTest, OnlyTheFirstSpawnerStays) {
    SceneObject* later = world.CreateObject("Second Spawner");
    later->AddComponent<WorkerSpawner>();
    // The surplus spawner goes together with its object, and the step gives that removal time to
    // happen.
    world.Step(kStep, kStep);
    EXPECT_EQ(world.Single<WorkerSpawner>(), spawner);
    EXPECT_EQ(world.FindByName("Second Spawner"), nullptr);
}

}  // namespace
}  // namespace qm
