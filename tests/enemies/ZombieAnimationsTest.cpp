/*
 * Checks the state machines of the enemy kinds and the events they send, by stepping a world in
 * frames of 1/60 s and recording each event with the time at which it arrived. A test makes an
 * animator for a kind, sets parameters, steps, and compares the state and the recorded events with
 * that kind's timing values. Parameters take effect in the next step, so a state is read after
 * stepping. Make points log at the newest object's recorder, so the log must be read before Make
 * is called again.
 */
#include "enemies/RandomizeAnimationStart.h"
#include "enemies/ZombieAnimations.h"

#include "engine/AnimationEventReceiver.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qm {
namespace {

// Events arrive in whole steps, so the time tolerances below are multiples of this.
constexpr float kFrame = 1.0f / 60;

class EventTimes : public ComponentOf<EventTimes>, public AnimationEventReceiver {
public:
    struct Entry {
        std::string name;
        double time;
    };
    std::vector<Entry> entries;
    // Stamps the time of delivery, which can be later than the event's exact place in the clip by
    // part of a step.
    void OnAnimationEvent(const std::string& name) override { entries.push_back({name, time().time}); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Entry& e : entries) n += e.name == name;
        return n;
    }
};

class ZombieAnimationsTest : public ::testing::Test {
protected:
    ~ZombieAnimationsTest() override { world.Shutdown(); }
    Animator* Make(enemyTypes type) {
        SceneObject* o = world.CreateObject("Zombie");
        // A new recorder starts empty, which lets the loops below expect the same counts for each
        // kind.
        log = o->AddComponent<EventTimes>();
        return o->AddComponent<Animator>(ZombieAnimations::Controller(type));
    }
    void Run(float seconds) {
        // Rounds to the nearest count. Plain truncation could lose a step when the division comes
        // out just under a whole number, such as 3 s giving slightly less than 180.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            world.Step(kFrame, kFrame);
    }
    World world;
    EventTimes* log = nullptr;
};

TEST_F(ZombieAnimationsTest, WallKindsLandOneBlowPerCycleAndFinishEachBlow) {
    for (enemyTypes type : {enemyTypes::big, enemyTypes::boss}) {
        const auto timing = ZombieAnimations::TimingOf(type);
        Animator* a = Make(type);
        world.Step(kFrame, kFrame);
        EXPECT_TRUE(a->IsInState(ZombieAnimations::kWalk));
        a->SetBool("AtTarget", true);
        const double start = world.time().time;
        // The extra 0.05 s is three frames, enough for the third AttackFinished to arrive but too
        // short for a fourth blow.
        Run(3 * timing.attack + 0.05f);
        EXPECT_TRUE(a->IsInState(ZombieAnimations::kAttack)) << EnemyTypeName(type);
        ASSERT_EQ(log->Count("Attack"), 3) << EnemyTypeName(type);
        ASSERT_EQ(log->Count("AttackFinished"), 3);
        // Blow lands inside the cycle, its end closes it: Attack, AttackFinished, Attack, ...
        for (size_t i = 0; i < log->entries.size(); ++i)
            EXPECT_EQ(log->entries[i].name, i % 2 == 0 ? "Attack" : "AttackFinished") << i;
        // The start is taken before the step that enters the attack, and delivery waits for a
        // step, hence the 2.5 frames of tolerance.
        EXPECT_NEAR(log->entries[0].time - start, timing.attackHit, 2.5 * kFrame);
        EXPECT_NEAR(log->entries[1].time - start, timing.attack, 2.5 * kFrame);

        a->SetBool("AtTarget", false);
        world.Step(kFrame, kFrame);
        world.Step(kFrame, kFrame);
        EXPECT_TRUE(a->IsInState(ZombieAnimations::kWalk)) << "leaving the wall walks again";
        world.Destroy(&a->gameObject());
    }
}

TEST_F(ZombieAnimationsTest, DeathPlaysOnceAndEndsWithTheDeathEvent) {
    struct Case {
        enemyTypes type;
        bool headshot;
        std::string_view state;
    } cases[] = {{enemyTypes::walk, false, ZombieAnimations::kDeath},
                 {enemyTypes::walk, true, ZombieAnimations::kDeathHeadshot},
                 {enemyTypes::crawl, true, ZombieAnimations::kDeathHeadshot},
                 {enemyTypes::big, false, ZombieAnimations::kDeath},
                 {enemyTypes::boss, true, ZombieAnimations::kDeathHeadshot}};
    for (const Case& c : cases) {
        Animator* a = Make(c.type);
        world.Step(kFrame, kFrame);
        // The step after this takes big into its attack, so its death has to interrupt an attack
        // and not a walk.
        if (c.type == enemyTypes::big) a->SetBool("AtTarget", true);  // dying at the wall
        world.Step(kFrame, kFrame);
        // Has to be set by the time a step sees Destroyed, because it chooses between the two
        // deaths.
        a->SetBool("IsHeadshot", c.headshot);
        a->SetBool("Destroyed", true);
        const double start = world.time().time;
        world.Step(kFrame, kFrame);
        EXPECT_TRUE(a->IsInState(c.state)) << EnemyTypeName(c.type) << " headshot " << c.headshot;
        Run(3);
        EXPECT_EQ(log->Count("Death"), 1) << "the death is not replayed while Destroyed stays set";
        EXPECT_EQ(log->Count("Attack"), 0) << "no blow from a dying zombie";
        const auto timing = ZombieAnimations::TimingOf(c.type);
        const float length = c.headshot ? timing.headshotDeath : timing.death;
        ASSERT_FALSE(log->entries.empty());
        // Nothing follows the death event, so it is the last entry, and its delay is the full
        // length of the death that was chosen.
        EXPECT_NEAR(log->entries.back().time - start, length, 2.5 * kFrame);
        world.Destroy(&a->gameObject());
        world.Step(kFrame, kFrame);
    }
}

TEST_F(ZombieAnimationsTest, ShockHoldsTheAttackAndResumesIt) {
    Animator* a = Make(enemyTypes::big);
    world.Step(kFrame, kFrame);
    a->SetBool("AtTarget", true);
    world.Step(kFrame, kFrame);
    a->SetBool("Shocked", true);
    world.Step(kFrame, kFrame);
    EXPECT_TRUE(a->IsInState(ZombieAnimations::kShocked));
    // A baseline taken once the shock has begun: the count must stay at it, whatever it is.
    const int blows = log->Count("Attack");
    Run(2);
    EXPECT_EQ(log->Count("Attack"), blows) << "no blows while shocked";
    // AtTarget was not cleared, so the end of the shock leads back to the attack.
    a->SetBool("Shocked", false);
    world.Step(kFrame, kFrame);
    world.Step(kFrame, kFrame);
    EXPECT_TRUE(a->IsInState(ZombieAnimations::kAttack)) << "still at the wall";
    // Compares pointers: asking by name and by kind gives the same controller. An unknown name
    // gives null, and a state the controller lacks gives index -1.
    EXPECT_EQ(ZombieAnimations::Controller("crawl"), ZombieAnimations::Controller(enemyTypes::crawl));
    EXPECT_EQ(ZombieAnimations::Controller("runner"), nullptr);
    EXPECT_EQ(ZombieAnimations::Controller(enemyTypes::walk)->StateIndex(ZombieAnimations::kAttack), -1)
        << "walkers never attack";
}

TEST_F(ZombieAnimationsTest, StartOffsetIsDrawnOnTheFirstEntryOnly) {
    // Fixes the global random source so that the start points, and the spread checked below,
    // repeat from run to run.
    GlobalRandom().Seed(21);
    std::vector<float> phases;
    std::vector<Animator*> animators;
    for (int i = 0; i < 6; ++i) {
        Animator* a = Make(enemyTypes::walk);
        a->AddBehaviour<RandomizeAnimationStart>(std::string(ZombieAnimations::kWalk));
        animators.push_back(a);
    }
    world.Step(kFrame, kFrame);  // entries delivered: each restarts at its own point
    world.Step(kFrame, kFrame);
    for (Animator* a : animators) phases.push_back(a->NormalizedTime());
    std::sort(phases.begin(), phases.end());
    EXPECT_GT(phases.back() - phases.front(), 0.2f) << "copies do not walk in step";
    for (float p : phases) EXPECT_LE(p, ZombieAnimations::TimingOf(enemyTypes::walk).walk + 3 * kFrame);

    // Hidden and shown again (back from the pool): the state restarts from 0 and stays there.
    Animator* a = animators[0];
    // The flag outlives hiding, so the entry after reactivation leaves the state at its start
    // instead of drawing a new point.
    ASSERT_TRUE(a->GetBehaviour<RandomizeAnimationStart>(ZombieAnimations::kWalk)->_started);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    world.Step(kFrame, kFrame);
    world.Step(kFrame, kFrame);
    // Two steps from 0, divided by the walk's length to turn seconds into a fraction of the clip.
    EXPECT_NEAR(a->NormalizedTime(), 2 * kFrame / ZombieAnimations::TimingOf(enemyTypes::walk).walk, 1e-3f);
}

}  // namespace
}  // namespace qm
