/*
 * Checks how an animator's transitions, triggers, clip events, state hooks and deactivation work
 * together over world steps. Most tests build the same small zombie controller, set parameters,
 * step the world and compare a shared list of event names, whose order is part of what is checked.
 * Parameters act in the next step, and events reach the receivers on the object after Update and
 * before LateUpdate. The controller is shared data, while state, parameters and hooks belong to
 * each animator. The last test needs no world and checks that the builder refuses faulty content
 * as it is added.
 */
#include "engine/AnimationEventReceiver.h"
#include "engine/Animator.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

using Cond = AnimatorController::Condition;
constexpr float kFrame = 1.0f / 60;

// Writes "name@time" for every event, and the Update/LateUpdate marks when asked.
class EventLog : public ComponentOf<EventLog>, public AnimationEventReceiver {
public:
    // The list belongs to the test, not to this component, so it must stay alive for as long as
    // events can be delivered.
    explicit EventLog(std::vector<std::string>* out) : out_(out) {}
    // The name goes to the shared list and the time to this component's own list. times[i] matches
    // entry i of the shared list as long as nothing else writes there, marks is off and neither
    // list has been cleared.
    void OnAnimationEvent(const std::string& name) override {
        out_->push_back(name);
        times.push_back(time().time);
    }
    void Update() override {
        if (marks) out_->push_back("Update");
    }
    void LateUpdate() override {
        if (marks) out_->push_back("LateUpdate");
    }
    // Off by default, or each step would add two entries to the lists that tests compare.
    bool marks = false;
    std::vector<double> times;

private:
    std::vector<std::string>* out_;
};

// Writes hooks as text into a list owned by the test. Two states sharing one list show that the
// exit of the old state comes before the entry of the new one.
class StateLog : public StateMachineBehaviourOf<StateLog> {
public:
    explicit StateLog(std::vector<std::string>* out) : out_(out) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { out_->push_back("enter " + s.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { out_->push_back("exit " + s.name); }

private:
    std::vector<std::string>* out_;
};

// The zombie machine: walking, attacking at the wall, dying once.
std::shared_ptr<AnimatorController> ZombieController() {
    // Builds a new controller on each call, so a test may be given one without affecting another.
    auto c = std::make_shared<AnimatorController>();
    // Parameters come first, then states, because the builder throws when an event or transition
    // names something not yet added.
    c->AddBool("AtTarget");
    c->AddBool("Destroyed");
    c->AddTrigger("Shooting");
    c->AddInt("Level");
    c->AddFloat("Speed", 1.0f);
    // The first state added serves as the default here, so animators start in Walk and return to
    // it when reset.
    c->AddState("Walk", 1.0f, true);
    c->AddState("Attack", 1.0f, true);
    // Event times are seconds into the clip. The blow comes 0.4 s into each 1 s pass and the
    // finish at its very end, so looping gives 0.4, 1.0, 1.4, 2.0 and so on.
    c->AddEvent("Attack", "Attack", 0.4f);
    c->AddEvent("Attack", "AttackFinished", 1.0f);
    c->AddState("Shoot", 0.25f);
    // An event at time 0 fires as soon as the state is entered.
    c->AddEvent("Shoot", "Fired", 0.0f);
    c->AddState("Death", 0.5f);
    // Equals the clip's length, the latest time the builder accepts, so the event marks the end of
    // the death.
    c->AddEvent("Death", "Death", 0.5f);
    c->AddTransition("Walk", "Attack", {Cond::If("AtTarget")});
    c->AddTransition("Attack", "Walk", {Cond::IfNot("AtTarget")});
    c->AddTransition("Walk", "Shoot", {Cond::If("Shooting")});
    // Has no condition, just an exit time of one full pass, so Shoot returns to Walk after 0.25 s.
    c->AddTransition("Shoot", "Walk", {}, 1.0f);
    // Applies from whichever state is current, but does not enter Death again from Death, although
    // Destroyed stays true.
    c->AddAnyStateTransition("Death", {Cond::If("Destroyed")});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Points object and log at the newest animator. The events list is shared by all that are
    // made, so a test that calls this more than once has to clear it.
    Animator* Make(std::shared_ptr<AnimatorController> controller = ZombieController()) {
        object = world.CreateObject("Zombie");
        log = object->AddComponent<EventLog>(&events);
        return object->AddComponent<Animator>(std::move(controller));
    }
    void Run(float seconds, float dt = kFrame) {
        // Rounds to the nearest whole number of steps, so 0.5 s at 1/60 s gives 30.
        const int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) world.Step(dt, dt);
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    World world;
    SceneObject* object = nullptr;
    EventLog* log = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, TriggerIsConsumedByExactlyOneTransition) {
    Animator* a = Make();
    world.Step(kFrame, kFrame);
    a->SetTrigger("Shooting");
    a->SetTrigger("Shooting");  // a trigger is a flag, not a counter
    Run(1.0f);
    EXPECT_EQ(Count("Fired"), 1);
    EXPECT_EQ(a->CurrentStateName(), "Walk") << "the shot state returns after its clip";

    // Set while no transition of the current state tests it: it waits, then makes one transition.
    a->SetTrigger("Shooting");
    world.Step(kFrame, kFrame);
    ASSERT_EQ(a->CurrentStateName(), "Shoot");
    // The step above entered Shoot and fired for the second time. No transition out of Shoot tests
    // this trigger, so it stays set until Walk is current again and then causes the third shot.
    a->SetTrigger("Shooting");
    Run(1.0f);
    EXPECT_EQ(Count("Fired"), 3);
    EXPECT_EQ(a->CurrentStateName(), "Walk");

    a->SetTrigger("Shooting");
    a->ResetTrigger("Shooting");
    Run(0.5f);
    EXPECT_EQ(Count("Fired"), 3) << "a reset trigger makes no transition";
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerPass) {
    Animator* a = Make();
    // Set before the first step, so the attack begins at the very start of that step and clip time
    // equals the time since start.
    a->SetBool("AtTarget", true);
    const double start = world.time().time;
    // Covers two full passes and half of a third: its blow at 2.4 s, but not its finish at 3.0 s.
    Run(2.5f);
    ASSERT_EQ(events,
              (std::vector<std::string>{"Attack", "AttackFinished", "Attack", "AttackFinished", "Attack"}));
    const double expected[] = {0.4, 1.0, 1.4, 2.0, 2.4};
    for (size_t i = 0; i < 5; ++i) {
        // Delivered in the step whose interval contains the event's time.
        EXPECT_GE(log->times[i] - start, expected[i] - 1e-4) << i;
        // The upper bound is one step later, since an event waits for the step that reaches it.
        // The 1e-4 allows for rounding as steps add up.
        EXPECT_LT(log->times[i] - start, expected[i] + kFrame + 1e-4) << i;
    }
}

TEST_F(AnimatorTest, LongStepFiresEveryEventInOrderAcrossPassesAndTransitions) {
    Animator* a = Make();
    // At this speed a step of 0.5 s plays 5 s of a 1 s clip, hence five passes with two events
    // each.
    a->speed = 10;
    a->SetBool("AtTarget", true);
    world.Step(0.5f, 0.5f);  // five passes of the attack clip in one step
    EXPECT_EQ(events, (std::vector<std::string>{"Attack", "AttackFinished", "Attack", "AttackFinished",
                                                "Attack", "AttackFinished", "Attack", "AttackFinished",
                                                "Attack", "AttackFinished"}));
    // The time of a looping state counts passes and does not wrap back to 0 after each.
    EXPECT_NEAR(a->NormalizedTime(), 5.0f, 1e-4f);

    // An exit-time transition inside a long step hands the rest of the step to the next state.
    events.clear();
    a->speed = 1;
    a->SetBool("AtTarget", false);
    // Returns to Walk first, because the transition that tests Shooting starts there.
    world.Step(kFrame, kFrame);
    a->SetTrigger("Shooting");
    a->speed = 8;
    world.Step(0.25f, 0.25f);  // 2 s of animation: Shoot (0.25 s) then back to Walk
    EXPECT_EQ(events, (std::vector<std::string>{"Fired"}));
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    // Of the 2 s, Shoot uses 0.25 s, and the 1.75 s left are 1.75 passes of the 1 s walk.
    EXPECT_NEAR(a->NormalizedTime(), 1.75f, 1e-3f);
}

TEST_F(AnimatorTest, NonLoopingEndFiresOnceAndIsObservable) {
    Animator* a = Make();
    world.Step(kFrame, kFrame);
    a->SetBool("Destroyed", true);
    // Stops short of the 0.5 s clip; the 0.2 s that follow carry it past the end.
    Run(0.4f);
    EXPECT_EQ(Count("Death"), 0);
    EXPECT_FALSE(a->GetCurrentStateInfo().finished);
    Run(0.2f);
    EXPECT_EQ(Count("Death"), 1) << "an event at the clip's end fires when the end is reached";
    Run(1.0f);
    EXPECT_EQ(Count("Death"), 1) << "a bool that stays true does not restart the state";
    const AnimatorStateInfo info = a->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Death"));
    EXPECT_TRUE(info.finished);
    // Time is not held at 1 once the clip has ended, so a check for the end should use finished or
    // >=, not ==.
    EXPECT_GT(info.normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheParameter) {
    Animator* a = Make();
    world.Step(kFrame, kFrame);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    a->SetBool("AtTarget", true);
    EXPECT_TRUE(a->GetBool("AtTarget"));
    world.Step(kFrame, kFrame);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    world.Step(kFrame, kFrame);
    EXPECT_EQ(a->CurrentStateName(), "Attack") << "stays while the bool holds";
    a->SetBool("AtTarget", false);
    world.Step(kFrame, kFrame);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    // Two steps in Attack come to about 0.03 s, far short of the blow at 0.4 s.
    EXPECT_EQ(Count("Attack"), 0) << "left before the blow";
}

TEST_F(AnimatorTest, IntAndFloatConditions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("Level");
    c->AddFloat("Speed");
    c->AddState("Idle", 1, true);
    c->AddState("High", 1, true);
    c->AddState("Fast", 1, true);
    // All conditions of a transition must hold. Level 3 passes both, while level 5 passes the
    // first and fails the second.
    c->AddTransition("Idle", "High", {Cond::Greater("Level", 2), Cond::NotEqual("Level", 5)});
    c->AddTransition("Idle", "Fast", {Cond::Greater("Speed", 1.5f)});
    c->AddTransition("High", "Idle", {Cond::Less("Level", 3)});
    Animator* a = Make(c);
    struct Case {
        int level;
        float speed;
        const char* state;
    };
    // The rows run on one animator, so each starts in the state the last one left. Level 3 leads
    // to High, and level 1 is below 3 and leads back to Idle. Level 5 is barred from High, so the
    // last row can reach Fast through its speed.
    for (const Case& k : {Case{1, 0, "Idle"}, Case{3, 0, "High"}, Case{1, 0, "Idle"}, Case{5, 0, "Idle"},
                          Case{5, 2, "Fast"}}) {
        a->SetInteger("Level", k.level);
        a->SetFloat("Speed", k.speed);
        world.Step(kFrame, kFrame);
        EXPECT_EQ(a->CurrentStateName(), k.state) << "level " << k.level << " speed " << k.speed;
    }
    EXPECT_EQ(a->GetInteger("Level"), 5);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.0f);
}

TEST_F(AnimatorTest, EventsAreDeliveredBetweenUpdateAndLateUpdateToEnabledReceivers) {
    Animator* a = Make();
    std::vector<std::string> second;
    // Writes to a list of its own, so that an empty list proves the disabled receiver got nothing.
    auto* disabled = object->AddComponent<EventLog>(&second);
    disabled->SetEnabled(false);
    world.Step(kFrame, kFrame);
    log->marks = true;
    // Leaves the list with the output of a single step, which makes the exact comparison possible.
    events.clear();
    // Enters Shoot without a transition. Its event at time 0 is not sent inside this call but
    // waits for the step, or Fired would stand before Update.
    a->Play("Shoot");
    world.Step(kFrame, kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"Update", "Fired", "LateUpdate"}));
    EXPECT_TRUE(second.empty());
}

TEST_F(AnimatorTest, StateHooksRunOnEntryAndExit) {
    Animator* a = Make();
    std::vector<std::string> hooks;
    // A hook is tied to a state by name. Adding the one for Attack first has no effect on the
    // record, which follows the state changes.
    a->AddBehaviour<StateLog>("Attack", &hooks);
    a->AddBehaviour<StateLog>("Walk", &hooks);
    world.Step(kFrame, kFrame);
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter Walk"})) << "the default state is entered on enabling";
    a->SetBool("AtTarget", true);
    world.Step(kFrame, kFrame);
    a->SetBool("AtTarget", false);
    world.Step(kFrame, kFrame);
    EXPECT_EQ(hooks, (std::vector<std::string>{"enter Walk", "exit Walk", "enter Attack", "exit Attack",
                                               "enter Walk"}));
}

// Starts its state at a random-looking point the first time only, as copies of a crowd do.
class StartOffset : public StateMachineBehaviourOf<StartOffset> {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        ++entries;
        // Play enters the state again and so leads to another call of this hook. Without the flag
        // each entry would ask for one more restart and the state would never play on.
        if (started) return;
        started = true;
        animator.Play(state.name, 0.5f);
    }
    bool started = false;
    int entries = 0;
};

TEST_F(AnimatorTest, HookMayRestartItsStateAndEachCopyOwnsItsHook) {
    SceneObject* tmpl = world.CreateTemplate("Zombie");
    // The hook is put on the template, and each instance receives its own copy of it.
    tmpl->AddComponent<Animator>(ZombieController())->AddBehaviour<StartOffset>("Walk");
    Animator* first = world.Instantiate(*tmpl)->GetComponent<Animator>();
    world.Step(kFrame, kFrame);  // delivers the first entry, which restarts the state
    world.Step(kFrame, kFrame);  // delivers the re-entry
    // The first step puts the walk at 0.5, and the second adds one frame, giving about 0.517.
    EXPECT_NEAR(first->NormalizedTime(), 0.5f + kFrame, 1e-3f);
    EXPECT_EQ(first->GetBehaviour<StartOffset>("Walk")->entries, 2);

    // Made after the first copy's hook has run, so a flag shared with the template or between
    // copies would already be true here.
    Animator* second = world.Instantiate(*tmpl)->GetComponent<Animator>();
    EXPECT_NE(second->GetBehaviour<StartOffset>("Walk"), first->GetBehaviour<StartOffset>("Walk"));
    EXPECT_FALSE(second->GetBehaviour<StartOffset>("Walk")->started) << "the copy starts with a fresh hook";
    EXPECT_FALSE(tmpl->GetComponent<Animator>()->GetBehaviour<StartOffset>("Walk")->started);
    world.Step(kFrame, kFrame);
    world.Step(kFrame, kFrame);
    EXPECT_TRUE(second->GetBehaviour<StartOffset>("Walk")->started);
    EXPECT_EQ(second->controller(), first->controller()) << "the controller is shared data";
}

TEST_F(AnimatorTest, DeactivationDiscardsStateParametersAndPendingEvents) {
    Animator* a = Make();
    a->SetBool("AtTarget", true);
    a->SetInteger("Level", 4);
    // Passes the blow at 0.4 s but not the finish at 1.0 s, so exactly one Attack has been
    // recorded.
    Run(0.5f);
    ASSERT_EQ(a->CurrentStateName(), "Attack");
    ASSERT_EQ(Count("Attack"), 1);

    // The reset happens within this call: the state, the bool and the integer are back at their
    // defaults before any step runs.
    object->SetActive(false);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    EXPECT_FALSE(a->GetBool("AtTarget"));
    EXPECT_EQ(a->GetInteger("Level"), 0);
    a->SetBool("AtTarget", true);  // ignored while hidden
    world.Step(kFrame, kFrame);

    object->SetActive(true);
    // The value written while hidden must not reappear once the object is active.
    EXPECT_FALSE(a->GetBool("AtTarget"));
    Run(0.5f);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3f) << "the default state played from its start";
}

// Hides its object on the first blow, as a pooled zombie killed mid-attack; with `respawn` the pool
// hands it out again at once.
class HideOnAttack : public ComponentOf<HideOnAttack>, public AnimationEventReceiver {
public:
    void OnAnimationEvent(const std::string& name) override {
        if (name != "Attack") return;
        // Runs inside event delivery, while later events collected in the same step are still
        // waiting.
        gameObject().SetActive(false);
        // Now the object is active again when those events come up, so checking for an active
        // object would not be enough to drop them.
        if (respawn) gameObject().SetActive(true);
    }
    bool respawn = false;
};

TEST_F(AnimatorTest, EventsCollectedBeforeADiscardAreDropped) {
    for (bool respawn : {false, true}) {
        SCOPED_TRACE(respawn ? "respawned at once" : "hidden");
        // The first round's object is still in the world during the second, but it was reset to
        // Walk, which has no events to add to the list.
        events.clear();
        Animator* a = Make();
        object->AddComponent<HideOnAttack>()->respawn = respawn;
        a->speed = 10;
        a->SetBool("AtTarget", true);
        world.Step(0.5f, 0.5f);  // collects ten events; the first hides the object
        EXPECT_EQ(events, (std::vector<std::string>{"Attack"}));
        EXPECT_EQ(a->CurrentStateName(), "Walk");
        // Brings back the object of the hidden round; in the other round it is already active.
        object->SetActive(true);
        a->speed = 1;
        Run(0.3f);
        EXPECT_EQ(events, (std::vector<std::string>{"Attack"})) << "nothing old arrives after reactivation";
    }
}

TEST_F(AnimatorTest, KeepStateFlagKeepsStateAcrossDeactivation) {
    Animator* a = Make();
    // Off by default, which is why the deactivation test sees everything reset. It has to be on
    // before the object is hidden.
    a->keepAnimatorStateOnDisable = true;
    a->SetBool("AtTarget", true);
    Run(0.25f);
    object->SetActive(false);
    // If the clip ran on while hidden, the time checked below would be 1.25 and not 0.25.
    Run(1.0f);
    object->SetActive(true);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    EXPECT_TRUE(a->GetBool("AtTarget"));
    EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-3f) << "a hidden animator does not advance";
}

TEST_F(AnimatorTest, UnscaledAnimatorIgnoresTimeScale) {
    Animator* scaled = Make();
    // Lives on an object of its own, so the two animators differ in the clock they follow and not
    // in their controller's content.
    Animator* real = world.CreateObject("Banner")->AddComponent<Animator>(ZombieController());
    real->updateMode = Animator::UpdateMode::UnscaledTime;
    world.time().timeScale = 0;
    // Adds 30 / 60 = 0.5 s of real time and no scaled time, because the scale is 0.
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_FLOAT_EQ(scaled->NormalizedTime(), 0.0f);
    EXPECT_NEAR(real->NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, PanelCloseHidesAtTheEndAndReopensFresh) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "bool");
        SceneObject* panel = world.CreateObject("LevelEnd");
        // Opening takes 0.2 s and closing 0.3 s. So 0.5 s is enough to reach Shown, 0.25 s after
        // closing starts the panel is still visible, and at 0.35 s it is gone.
        Animator* a = panel->AddComponent<Animator>(AnimatorController::Panel(0.2f, 0.3f, trigger));
        Run(0.5f);
        EXPECT_EQ(a->CurrentStateName(), "Shown");
        if (trigger)
            a->SetTrigger("Close");
        else
            a->SetBool("Close", true);
        Run(0.25f);
        EXPECT_TRUE(panel->activeSelf()) << "still closing";
        EXPECT_EQ(a->CurrentStateName(), "Closing");
        Run(0.1f);
        EXPECT_FALSE(panel->activeSelf()) << "the end of the closing clip hides the panel";

        panel->SetActive(true);
        EXPECT_EQ(a->CurrentStateName(), "Open");
        // Hiding has to reset the bool, or the reopened panel would start to close again. The
        // check applies only to the form that has a bool.
        if (!trigger) {
            EXPECT_FALSE(a->GetBool("Close"));
        }
        Run(0.5f);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(a->CurrentStateName(), "Shown");
    }
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
    Animator* a = Make();
    a->SetBool("Close", true);
    a->SetBool("Shooting", true);  // a trigger, not a bool
    a->Play("Fly");
    world.Step(kFrame, kFrame);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    // Writing to an unknown name does not create the parameter, so reading it gives false.
    EXPECT_FALSE(a->GetBool("Close"));
    EXPECT_FALSE(a->HasParameter("Close"));
    EXPECT_TRUE(a->HasParameter("Shooting"));
}

TEST_F(AnimatorTest, BadSpeedsAndTransitionCyclesNeitherHangNorOverflow) {
    auto c = std::make_shared<AnimatorController>();
    // A state of length 0 reaches its exit time as soon as it is entered. Ping and Pong therefore
    // hand over to each other without using up any of the step, and without a limit on state
    // changes the step would not end.
    c->AddState("Ping", 0);
    c->AddState("Pong", 0);
    c->AddEvent("Ping", "Ping", 0);
    c->AddTransition("Ping", "Pong", {}, 1.0f);
    c->AddTransition("Pong", "Ping", {}, 1.0f);
    Make(c);
    world.Step(kFrame, kFrame);
    EXPECT_EQ(Count("Ping"), 8) << "sixteen state changes, then the rest of the step is dropped";

    Animator* walker = world.CreateObject("Walker")->AddComponent<Animator>(ZombieController());
    for (float speed :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -3.0f}) {
        // The walker is not reset between values, so a time spoiled by one speed would still show
        // up after the next.
        walker->speed = speed;
        world.Step(kFrame, kFrame);
        EXPECT_EQ(walker->CurrentStateName(), "Walk");
        EXPECT_TRUE(std::isfinite(walker->NormalizedTime()));
    }
}

TEST(AnimatorControllerTest, BuilderRejectsFaultyContent) {
    using Build = void (*)(AnimatorController&);
    // Each entry makes one mistake against the valid base built below. Besides unknown and
    // repeated names, these include a transition with neither condition nor exit time, a negative
    // exit time or length, an event past its clip's end, and conditions that do not suit the
    // parameter: Greater on a bool, If on an int, IfNot on a trigger. The lambdas capture nothing,
    // so they convert to plain function pointers.
    const Build faults[] = {
        [](AnimatorController& c) { c.AddTransition("Idle", "Nowhere", {Cond::If("Close")}); },
        [](AnimatorController& c) { c.AddTransition("Idle", "Closing", {Cond::If("Clsoe")}); },
        [](AnimatorController& c) { c.AddTransition("Idle", "Closing", {}); },
        [](AnimatorController& c) { c.AddTransition("Idle", "Closing", {Cond::Greater("Close", 1)}); },
        [](AnimatorController& c) { c.AddTransition("Idle", "Closing", {Cond::IfNot("Hit")}); },
        [](AnimatorController& c) { c.AddTransition("Idle", "Closing", {Cond::If("Level")}); },
        [](AnimatorController& c) { c.AddTransition("Idle", "Closing", {}, -1.0f); },
        [](AnimatorController& c) { c.AddAnyStateTransition("Closing", {}); },
        [](AnimatorController& c) { c.AddEvent("Idle", "Late", 1.5f); },
        [](AnimatorController& c) { c.AddEvent("Missing", "Attack", 0.1f); },
        [](AnimatorController& c) { c.AddState("Idle", 1.0f); },
        [](AnimatorController& c) { c.AddState("Broken", -1.0f); },
        [](AnimatorController& c) { c.AddBool("Close"); },
        [](AnimatorController& c) { c.SetDefaultState("Missing"); },
    };
    for (size_t i = 0; i < std::size(faults); ++i) {
        // A new controller for each case keeps anything a failed call left behind out of the next
        // one.
        AnimatorController c;
        c.AddBool("Close");
        c.AddTrigger("Hit");
        c.AddInt("Level");
        // Its length of 1.0 is what makes the event at 1.5 too late, and its name is the one that
        // the repeated AddState clashes with.
        c.AddState("Idle", 1.0f, true);
        c.AddState("Closing", 0.5f);
        EXPECT_THROW(faults[i](c), std::invalid_argument) << "case " << i;
    }
}

}  // namespace
}  // namespace qm
