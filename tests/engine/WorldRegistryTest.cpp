// The world's single components: found in their own world only, gone with it, and torn down by the
// world's destructor as by Shutdown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"

namespace qm {
namespace {

/// Claims its world's single place in Awake and leaves it in OnDestroy, as the game's managers do.
class Manager : public ComponentOf<Manager> {
public:
    explicit Manager(std::vector<std::string>* calls = nullptr) : calls_(calls) {}
    void Awake() override {
        if (!world().ClaimSingleOrLeave(this)) return;
    }
    void OnDisable() override {
        if (calls_) calls_->push_back(gameObject().name + ".OnDisable");
    }
    void OnDestroy() override {
        world().UnregisterSingle(this);
        if (calls_) calls_->push_back(gameObject().name + ".OnDestroy");
    }

private:
    std::vector<std::string>* calls_;
};

class Other : public ComponentOf<Other> {};

TEST(WorldRegistry, ALookupReadsEmptyOnceItsWorldIsDestroyed) {
    std::vector<std::string> calls;
    auto world = std::make_unique<World>();
    SceneObject* o = world->CreateObject("manager");
    Manager* manager = o->AddComponent<Manager>(&calls);
    world->DontDestroyOnLoad(o);
    const WorldRef ref = world->ref();
    ASSERT_EQ(World::Single<Manager>(ref), manager);
    EXPECT_EQ(world->Single<Other>(), nullptr) << "another kind has no single";

    world.reset();  // no Shutdown first
    EXPECT_EQ(World::Single<Manager>(ref), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"manager.OnDisable", "manager.OnDestroy"}))
        << "the destructor tears down as Shutdown does";

    World next;  // may reuse the slot; the generation tells them apart
    EXPECT_EQ(World::Single<Manager>(ref), nullptr);
    EXPECT_EQ(next.Single<Manager>(), nullptr);
}

TEST(WorldRegistry, ASecondWorldDoesNotSeeTheFirstsSingles) {
    World first;
    World second;
    Manager* a = first.CreateObject("a")->AddComponent<Manager>();
    EXPECT_EQ(first.Single<Manager>(), a);
    EXPECT_EQ(second.Single<Manager>(), nullptr);

    Manager* b = second.CreateObject("b")->AddComponent<Manager>();
    EXPECT_EQ(second.Single<Manager>(), b) << "the first world's manager does not make the second's remove itself";
    EXPECT_EQ(first.Single<Manager>(), a);

    first.Shutdown();
    EXPECT_EQ(first.Single<Manager>(), nullptr);
    EXPECT_EQ(second.Single<Manager>(), b);
}

TEST(WorldRegistry, ALaterDuplicateRemovesItselfAndTheFirstStaysRegistered) {
    World world;
    Manager* first = world.CreateObject("first")->AddComponent<Manager>();
    SceneObject* late = world.CreateObject("late");
    late->AddComponent<Manager>();
    world.Step(0.1f, 0.1f);  // the duplicate's object goes at the end of the step
    EXPECT_EQ(world.FindByPath("late"), nullptr);
    EXPECT_EQ(world.Single<Manager>(), first) << "the duplicate's OnDestroy must not clear the first";

    world.Destroy(&first->gameObject());
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(world.Single<Manager>(), nullptr);
}

}  // namespace
}  // namespace qm
