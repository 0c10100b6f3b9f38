/*
 * Runs coroutines and delayed calls owned by components and checks how they follow their object's
 * life and the world's scaled and real clocks. The cases build a World, attach small components,
 * move time with Step or Frame, then compare the outcome with worked-out times, counts or order.
 * StartRoutine runs a body at once up to its first co_await, so one entry exists before time
 * moves. Deactivation ends routines but leaves scheduled calls waiting; destruction takes both
 * away by the end of the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"

namespace qm {
namespace {

// Notes the clock before each wait, so the first entry is made at the start and each further one
// means a finished wait.
class Ticker : public ComponentOf<Ticker> {
public:
    std::vector<double> ticks;  // scaled time of every resume
    bool realClock = false;
    float period = 1.0f;

    Routine Run() {
        for (;;) {
            ticks.push_back(realClock ? time().unscaledTime : time().time);
            if (realClock)
                co_await WaitRealSeconds(period);
            else
                co_await WaitSeconds(period);
        }
    }
};

TEST(Routine, StopsOnDeactivationAndDoesNotResumeOnReactivation) {
    World world;
    SceneObject* o = world.CreateObject("o");
    auto* t = o->AddComponent<Ticker>();
    t->StartRoutine(t->Run());
    // Ticks fall at 0 s and about 1 s. Ending at 1.5 s leaves half a period to the next one, so
    // rounding in the summed deltas cannot change the count.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60, 1.0f / 60);  // 1.5 s
    ASSERT_EQ(t->ticks.size(), 2u);
    o->SetActive(false);
    EXPECT_EQ(world.routines().Count(), 0u);
    o->SetActive(true);
    for (int i = 0; i < 180; ++i) world.Step(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(t->ticks.size(), 2u);
    EXPECT_FALSE(t->StartRoutine(t->Run()).IsNull());
}

TEST(Routine, RefusedOnInactiveObject) {
    World world;
    SceneObject* o = world.CreateObject("o");
    auto* t = o->AddComponent<Ticker>();
    o->SetActive(false);
    EXPECT_TRUE(t->StartRoutine(t->Run()).IsNull());
    EXPECT_TRUE(t->ticks.empty());
}

TEST(Routine, ScaledWaitFollowsTimeScaleRealWaitDoesNot) {
    World world;
    auto* scaled = world.CreateObject("s")->AddComponent<Ticker>();
    auto* real = world.CreateObject("r")->AddComponent<Ticker>();
    real->realClock = true;
    scaled->StartRoutine(scaled->Run());
    real->StartRoutine(real->Run());
    // Both routines are already in their first wait when the scale changes, so a scaled wait must
    // be measured on the scaled clock, not turned into real seconds when it begins.
    world.time().timeScale = 4;
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);  // one real second
    EXPECT_EQ(scaled->ticks.size(), 5u) << "start + 4 scaled seconds";
    EXPECT_EQ(real->ticks.size(), 2u) << "start + 1 real second";
}

TEST(Routine, PeriodDoesNotDriftWhenStepsOvershoot) {
    // 0.25 s waits on 0.1 s steps: resumes land at 0.3, 0.5, 0.8, 1.0 ... not 0.3, 0.6, 0.9.
    World world;
    auto* t = world.CreateObject("o")->AddComponent<Ticker>();
    t->period = 0.25f;
    t->StartRoutine(t->Run());
    for (int i = 0; i < 100; ++i) world.Step(0.1f, 0.1f);
    // 100 steps are 10 s: the first tick plus 40 periods gives 41, within one. If each wait were
    // counted from the late resume it would take 0.3 s, and about 34 ticks would be left.
    EXPECT_NEAR(static_cast<double>(t->ticks.size()), 1 + 10.0 / 0.25, 1.0);
}

TEST(Routine, StoppingItselfWhileRunningIsSafe) {
    class SelfStopper : public ComponentOf<SelfStopper> {
    public:
        int steps = 0;
        Routine Run() {
            for (;;) {
                ++steps;
                // This stops the very routine whose body is running. The body still has to reach
                // its co_await, so the coroutine frame must not be destroyed under it. The count
                // is 1 at the start and 3 on the second world step.
                if (steps == 3) gameObject().SetActive(false);
                co_await NextFrame();
            }
        }
    };
    World world;
    auto* s = world.CreateObject("o")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    for (int i = 0; i < 10; ++i) world.Step(0.1f, 0.1f);
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routine, StoppingSomeOfAnOwnersRoutinesLeavesTheRestRunning) {
    class Counter : public ComponentOf<Counter> {
    public:
        std::vector<int> resumes = std::vector<int>(6, 0);
        Routine Run(int k, int lifetime) {
            // Counting up from 0 does not meet a lifetime of -1 in these few steps, so such a
            // routine goes on until it is stopped.
            for (int i = 0; i != lifetime; ++i) {
                ++resumes[static_cast<size_t>(k)];
                co_await NextFrame();
            }
        }
    };
    World world;
    auto* c = world.CreateObject("o")->AddComponent<Counter>();
    std::vector<RoutineId> ids;
    for (int k = 0; k < 6; ++k) ids.push_back(c->StartRoutine(c->Run(k, k == 4 ? 2 : -1)));  // #4 ends by itself
    c->StopRoutine(ids[2]);
    c->StopRoutine(ids[0]);
    c->StopRoutine(ids[0]);  // twice is once
    for (int i = 0; i < 3; ++i) world.Step(0.1f, 0.1f);
    // Routines 0 and 2 were stopped before any step and keep the 1 from their start. Routines 1, 3
    // and 5 have 1 + 3 = 4. Routine 4 counted at the start and on the first step, then returned on
    // the second, which leaves three alive.
    EXPECT_EQ(c->resumes, (std::vector<int>{1, 4, 1, 4, 2, 4}));
    EXPECT_EQ(world.routines().Count(), 3u);
    c->StopRoutine(ids[5]);
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(c->resumes, (std::vector<int>{1, 5, 1, 5, 2, 4}));
    c->StopAllRoutines();
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(c->resumes, (std::vector<int>{1, 5, 1, 5, 2, 4}));
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routine, DestroyedOwnerEndsItsRoutines) {
    World world;
    SceneObject* o = world.CreateObject("o");
    auto* t = o->AddComponent<Ticker>();
    t->StartRoutine(t->Run());
    world.Destroy(o);
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(world.routines().Count(), 0u);
    EXPECT_TRUE(world.Shutdown().Clean());
}

class Caller : public ComponentOf<Caller> {
public:
    std::vector<double> fired;
    void Schedule(float delay) {
        Invoke("StartShooting", delay, [this] { fired.push_back(time().time); });
    }
};

TEST(Invoke, CancelAndRescheduleAndIsInvoking) {
    World world;
    SceneObject* o = world.CreateObject("o");
    auto* c = o->AddComponent<Caller>();
    c->Schedule(1.0f);
    EXPECT_TRUE(c->IsInvoking("StartShooting"));
    EXPECT_FALSE(c->IsInvoking("Other"));
    for (int i = 0; i < 5; ++i) world.Step(0.1f, 0.1f);
    c->CancelInvoke("StartShooting");
    EXPECT_FALSE(c->IsInvoking("StartShooting"));
    c->Schedule(1.0f);  // re-scheduled from 0.5 s: due at 1.5 s
    o->SetActive(false);  // scheduled calls outlive deactivation
    for (int i = 0; i < 20; ++i) world.Step(0.1f, 0.1f);
    ASSERT_EQ(c->fired.size(), 1u);
    EXPECT_NEAR(c->fired[0], 1.5, 1e-4);
    EXPECT_FALSE(c->IsInvoking("StartShooting"));
}

TEST(Invoke, RepeatingKeepsCadenceAndEndsWithObject) {
    World world;
    SceneObject* o = world.CreateObject("o");
    auto* c = o->AddComponent<Caller>();
    c->InvokeRepeating("Tick", 0.5f, 0.5f, [c] { c->fired.push_back(c->time().time); });
    for (int i = 0; i < 30; ++i) world.Step(0.1f, 0.1f);
    EXPECT_EQ(c->fired.size(), 6u);
    world.Destroy(o);
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(world.invokes().Count(), 0u);
}

// The game's replays depend on this order: due time, then scheduling order, over a pass fixed when it
// begins (a call re-armed, scheduled or cancelled meanwhile is seen on a later step).
TEST(Invoke, DueCallsRunByDueTimeThenSchedulingOrder) {
    World world;
    auto* a = world.CreateObject("A")->AddComponent<Caller>();
    auto* b = world.CreateObject("B")->AddComponent<Caller>();
    SceneObject* doomed = world.CreateObject("C");
    auto* c = doomed->AddComponent<Caller>();
    std::vector<std::string> log;
    auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
    bool firstR = true;
    // Steps of 1/8 s and delays in eighths and sixteenths: exact in binary, so ties are real ties.
    a->Invoke("x", 0.25f, note("x"));
    a->Invoke("a1", 0.375f, note("a1"));
    b->Invoke("b1", 0.125f, note("b1"));
    a->Invoke("a2", 0.125f, [&] {
        log.push_back("a2");
        // a3 is due at the same time as a2 and comes after it in the same pass. Cancelled here, it
        // no longer runs, so it is missing from the log.
        a->CancelInvoke("a3");
    });
    // Re-armed from its last due time, not from the current time, and run once a step however many
    // periods have passed. Due at 1/16 s, it is next due at 3/32 s, ahead of the call due at 1/8
    // s.
    b->InvokeRepeating("r", 0.0625f, 0.03125f, [&] {
        log.push_back("r");
        if (!std::exchange(firstR, false)) return;
        // A delay of 0 makes this due at 1/8 s, the current time, yet it waits for the second step
        // because the first pass is already fixed. There it runs before b2, due at 3/16 s, and
        // destroys b2's owner.
        a->Invoke("late", 0, [&] {
            log.push_back("late");
            world.Destroy(doomed);
        });
    });
    a->Invoke("a3", 0.125f, note("a3"));
    c->Invoke("b2", 0.1875f, note("b2"));
    b->InvokeRepeating("r2", 0.125f, 0.125f, note("r2"));
    a->Invoke("y", 0.25f, note("y"));
    for (int step = 1; step <= 3; ++step) {
        world.Step(0.125f, 0.125f);
        log.push_back("|");
    }
    // At 1/4 s x, r2 and y tie and run in the order they were first scheduled. r2 keeps its place
    // when it is re-armed; with a new place it would come after y.
    EXPECT_EQ(log, (std::vector<std::string>{"r", "b1", "a2", "r2", "|",          // r lags behind its cadence
                                             "r", "late", "x", "r2", "y", "|",     // b2's owner went first
                                             "r", "a1", "r2", "|"}));
    EXPECT_EQ(world.invokes().Count(), 2u) << "b's two repeating calls";
    b->CancelInvoke();
    EXPECT_EQ(world.invokes().Count(), 0u);
}

TEST(Invoke, CancellingByNameTouchesOnlyThatOwnersCallsOfThatName) {
    World world;
    auto* a = world.CreateObject("A")->AddComponent<Caller>();
    auto* b = world.CreateObject("B")->AddComponent<Caller>();
    std::vector<std::string> log;
    // Six calls: two of each name for a and one of each for b. Repeating a name adds an entry and
    // does not replace the earlier one.
    for (Caller* who : {a, b, a})
        for (const char* name : {"Hit", "Heal"})
            who->Invoke(name, 0.5f, [&log, who, a, name] { log.push_back(std::string(who == a ? "a." : "b.") + name); });
    a->CancelInvoke("Hit");  // both of a's
    EXPECT_FALSE(a->IsInvoking("Hit"));
    EXPECT_TRUE(a->IsInvoking("Heal"));
    EXPECT_TRUE(b->IsInvoking("Hit"));
    EXPECT_EQ(world.invokes().Count(), 4u);
    world.Destroy(&b->gameObject());
    world.Step(0.25f, 0.25f);
    // The clock is at 0.25 s and nothing is due yet, so the drop from 4 to 2 comes from b's
    // removal alone.
    EXPECT_EQ(world.invokes().Count(), 2u);
    world.Step(0.25f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Heal", "a.Heal"}));
    EXPECT_FALSE(a->IsInvoking("Heal"));
}

// A mover that walks towards a point at a fixed speed must stop on it at any game speed.
class Mover : public ComponentOf<Mover> {
public:
    Vec2 target{10, 0};
    float speed = 3;
    void Update() override {
        gameObject().SetPosition(Vec2::MoveTowards(gameObject().Position2D(), target, speed * time().deltaTime));
    }
};

TEST(TimeScale, SubStepsKeepMovementExactAtHighSpeed) {
    for (float scale : {1.0f, 32.0f}) {
        World world;
        world.time().timeScale = scale;
        SceneObject* o = world.CreateObject("o");
        o->AddComponent<Mover>();
        const uint64_t before = world.time().frameCount;
        world.Frame(1.0 / 60);
        if (scale == 32.0f) {
            // 1/60 s at 32x is 32/60 s of game time. Sixteen sub-steps average 1/30 s, or 0.1
            // units at speed 3, where a single step would move 1.6 units.
            EXPECT_EQ(world.time().frameCount - before, 16u) << "16 sub-steps at 32x";
        }
        for (int i = 0; i < 60 * 10 && o->Position2D() != Vec2{10, 0}; ++i) world.Frame(1.0 / 60);
        EXPECT_EQ(o->Position2D(), (Vec2{10, 0})) << "scale " << scale;
        world.Frame(1.0 / 60);
        EXPECT_EQ(o->Position2D(), (Vec2{10, 0})) << "no overshoot at scale " << scale;
        EXPECT_LE(world.time().deltaTime, Time::kMaxStepDelta + 1e-6f);
    }
}

}  // namespace
}  // namespace qm
