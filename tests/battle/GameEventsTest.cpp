#include "battle/GameEvents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"

namespace qm {
namespace {

TEST(GameEvents, LanguageChangeCallsTheHandlersPresentWhenRaised) {
    GameEvents::OnLanguageChangeDelegate change;
    change.Invoke();  // no handler: nothing happens
    std::string calls;
    int a = 0, b = 0, c = 0, late = 0;
    bool first = true;
    change.Add(&a, [&] {
        calls += "a";
        if (!first) return;
        first = false;
        change.Remove(&b);                         // hidden by a's handler: not called this time
        change.Add(&late, [&] { calls += "L"; });  // shown meanwhile: called from the next raise on
    });
    change.Add(&b, [&] { calls += "b"; });
    change.Add(&c, [&] { calls += "c"; });
    change.Invoke();
    EXPECT_EQ(calls, "ac");
    calls.clear();
    change.Add(&c, [&] { calls += "C"; });  // an owner holds one handler: the new one replaces it
    change.Invoke();
    EXPECT_EQ(calls, "aLC");
    EXPECT_EQ(change.Count(), 3u);
    change.Remove(&a);
    change.Remove(&a);
    EXPECT_FALSE(change.Contains(&a));
    EXPECT_EQ(change.Count(), 2u);
}

TEST(GameEvents, TheFirstInstanceStays) {
    World world;
    SceneObject* first = world.CreateObject("GameEvents");
    first->AddComponent<GameEvents>();
    SceneObject* second = world.CreateObject("GameEvents2");
    second->AddComponent<GameEvents>();
    world.Step(0.016f, 0.016f);
    EXPECT_EQ(world.Single<GameEvents>(), first->GetComponent<GameEvents>());
    EXPECT_EQ(world.FindByPath("GameEvents2"), nullptr);
    world.Shutdown();
    EXPECT_EQ(world.Single<GameEvents>(), nullptr);
}

}  // namespace
}  // namespace qm
