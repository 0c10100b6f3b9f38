// The scene tree under callbacks that change it, destruction marks, scene reloads, frame deltas and
// handles that outlive their world.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "UIFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/UIDrawOrder.h"
#include "engine/UIRaycaster.h"
#include "engine/World.h"

namespace qm {
namespace {

// Counts its callbacks and runs a hook from the one a case names.
class Hooked : public ComponentOf<Hooked> {
public:
    // Each counter goes up before its hook runs, so a hook already sees its own call counted. As
    // long as the callbacks come in pairs, enables minus disables is 1 while the component is on
    // and 0 while it is off.
    int enables = 0, disables = 0, updates = 0;
    // A hook gets the component being called and may change the tree from there. Unset hooks have
    // to be tested for first, because calling an empty std::function throws.
    std::function<void(Hooked&)> onEnable, onDisable, onUpdate, onDestroy;
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        ++disables;
        if (onDisable) onDisable(*this);
    }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

// Counts into a counter outside itself, which outlives it.
class Ticker : public ComponentOf<Ticker> {
public:
    int* resumes = nullptr;
    Routine Run() {
        for (;;) {
            // Waiting before counting keeps the start out of the count, and lets the pointer be
            // set at any time before the first resume.
            co_await NextFrame();
            ++*resumes;
        }
    }
};

// Switching a parent on or off walks its children and runs callbacks on the way. When Mover leaves
// index 0, Next slides from 1 to 0, and a walk by index over the live list would go on at 1 and
// pass it by.
TEST(SceneTree, ASiblingThatMovesAwayInACallbackDoesNotMakeTheNextOneMissIt) {
    struct Case {
        const char* what;
        bool moveOnEnable;  // else on disable
    };
    for (const Case c : {Case{"detaches in OnDisable", false}, Case{"detaches in OnEnable", true}}) {
        World world;
        SceneObject* elsewhere = world.CreateObject("Elsewhere");
        SceneObject* parent = world.CreateObject("Parent");
        SceneObject* mover = world.CreateObject("Mover", parent);
        SceneObject* next = world.CreateObject("Next", parent);
        auto* moverHook = mover->AddComponent<Hooked>();
        auto* nextHook = next->AddComponent<Hooked>();
        auto* box = next->AddComponent<BoxCollider2D>(Vec2{1, 1});
        auto detach = [elsewhere](Hooked& h) { h.gameObject().SetParent(elsewhere); };
        if (c.moveOnEnable) {
            // AddComponent has already called OnEnable once on the active objects. Switching the
            // parent off before the hook is set makes the hook fire on the reactivation, and the
            // earlier call is why Next ends with 2 enables.
            parent->SetActive(false);
            moverHook->onEnable = detach;
            parent->SetActive(true);
            EXPECT_TRUE(next->activeInHierarchy()) << c.what;
            EXPECT_EQ(nextHook->enables, 2) << c.what;
            // The 1 x 1 box sits at the origin, so a hit here shows that Next's collider is back
            // in physics queries and not only that its active flag changed.
            EXPECT_EQ(Physics2D::OverlapPoint(world, {0, 0}), box) << c.what;
        } else {
            moverHook->onDisable = detach;
            parent->SetActive(false);
            EXPECT_EQ(nextHook->disables, 1) << c.what;
            EXPECT_EQ(Physics2D::OverlapPoint(world, {0, 0}), nullptr) << c.what;
            // Freed while still listed, the collider would be read after the free here.
            world.Destroy(parent);
            world.Step(0.1f, 0.1f);
            EXPECT_EQ(Physics2D::OverlapPoint(world, {0, 0}), nullptr) << c.what;
        }
        EXPECT_EQ(mover->parent(), elsewhere) << c.what;
    }
}

TEST(SceneTree, AnObjectThatComesBackToLifeInItsOwnOnDisableEndsWhole) {
    // The rescuer has two components and a child; its first component brings it back while the
    // deactivation (or the flush of its destroyed parent) is still going over it.
    enum class Trigger { ParentDeactivated, OwnSetActive, ParentDestroyed };
    struct Case {
        const char* what;
        Trigger trigger;
        bool reparent;  // else SetActive(true)
    };
    for (const Case c : {Case{"re-parents itself under an active root", Trigger::ParentDeactivated, true},
                         Case{"turns itself on again", Trigger::OwnSetActive, false},
                         Case{"rescues itself from its parent's destroy flush", Trigger::ParentDestroyed, true}}) {
        World world;
        SceneObject* safe = world.CreateObject("Safe");
        SceneObject* parent = world.CreateObject("Parent");
        SceneObject* rescuer = world.CreateObject("Rescuer", parent);
        SceneObject* child = world.CreateObject("Child", rescuer);
        auto* first = rescuer->AddComponent<Hooked>();
        auto* second = rescuer->AddComponent<Hooked>();
        auto* childHook = child->AddComponent<Hooked>();
        world.Step(0.1f, 0.1f);
        bool rescued = false;
        first->onDisable = [&](Hooked& h) {
            // Rescues once only. The SetActive(false) at the end of the case calls this hook
            // again, and that time the object has to stay off.
            if (std::exchange(rescued, true)) return;
            if (c.reparent)
                h.gameObject().SetParent(safe);
            else
                h.gameObject().SetActive(true);
        };
        if (c.trigger == Trigger::ParentDeactivated) parent->SetActive(false);
        if (c.trigger == Trigger::OwnSetActive) rescuer->SetActive(false);
        if (c.trigger == Trigger::ParentDestroyed) world.Destroy(parent);
        world.Step(0.1f, 0.1f);
        ASSERT_TRUE(rescued) << c.what;
        const int updatesBefore[] = {first->updates, second->updates, childHook->updates};
        world.Step(0.1f, 0.1f);
        EXPECT_TRUE(rescuer->activeInHierarchy()) << c.what;
        EXPECT_TRUE(child->activeInHierarchy()) << c.what;
        EXPECT_EQ(world.FindByName("Child"), child) << c.what;
        int k = 0;
        for (Hooked* h : {first, second, childHook}) {
            EXPECT_TRUE(h->isActiveAndEnabled()) << c.what;
            // Compared as a difference because the interrupted walk may or may not have reached
            // the second component and the child before the rescue. No callbacks at all or a full
            // off-and-on pair are both right; half a pair is not.
            EXPECT_EQ(h->enables - h->disables, 1) << c.what << ": between OnEnable and OnDisable";
            EXPECT_EQ(h->updates, updatesBefore[k++] + 1) << c.what << ": updated again";
        }
        // Its next deactivation goes through every part of it, as any other.
        rescuer->SetActive(false);
        for (Hooked* h : {first, second, childHook}) EXPECT_EQ(h->enables, h->disables) << c.what;
    }
}

TEST(SceneTree, AMoveAcrossTheTemplateBoundaryIsRefused) {
    World world;
    SceneObject* live = world.CreateObject("Live");
    SceneObject* member = world.CreateObject("Member", live);
    auto* memberHook = member->AddComponent<Hooked>();
    SceneObject* zombie = world.CreateTemplate("Zombie");
    SceneObject* body = world.CreateObject("Body", zombie);
    auto* templateHook = zombie->AddComponent<Hooked>();
    auto* bodyHook = body->AddComponent<Hooked>();
    SceneObject* other = world.CreateTemplate("Other");
    world.Step(0.1f, 0.1f);
    // LoggedErrorCount takes no world, so errors from other cases may be in it already. The checks
    // compare against this starting value, not against zero.
    const int errors = LoggedErrorCount();

    zombie->SetParent(live);   // a template into the live scene
    member->SetParent(other);  // a live object into a template
    body->SetParent(member);   // a template's child into the live scene
    EXPECT_EQ(LoggedErrorCount(), errors + 3);
    EXPECT_EQ(zombie->parent(), nullptr);
    EXPECT_EQ(body->parent(), zombie);
    EXPECT_EQ(member->parent(), live);
    EXPECT_TRUE(zombie->IsTemplate());
    EXPECT_TRUE(body->IsTemplate());
    EXPECT_FALSE(member->IsTemplate());
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(templateHook->enables + bodyHook->enables, 0) << "a template never wakes";
    EXPECT_EQ(memberHook->updates, 2) << "the live object goes on";
    EXPECT_TRUE(member->activeInHierarchy());

    // Within template trees, and within the live scene, moves are as before.
    body->SetParent(other);
    EXPECT_EQ(body->parent(), other);
    EXPECT_TRUE(body->IsTemplate());
    // Without a parent it becomes the root of its own template tree and not a live object. The
    // count stays at 3: Zombie, Body and Other.
    body->SetParent(nullptr);
    EXPECT_TRUE(body->IsTemplate());
    EXPECT_EQ(world.TemplateObjectCount(), 3u);
    member->SetParent(nullptr);
    EXPECT_EQ(member->parent(), nullptr);
    EXPECT_EQ(LoggedErrorCount(), errors + 3);
    // A copy is how a template reaches the scene, whole.
    SceneObject* copy = world.Instantiate(*zombie, live);
    world.Step(0.1f, 0.1f);
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_EQ(copy->GetComponent<Hooked>()->updates, 1);
}

TEST(SceneTree, ALaterCallbackOfAFlushSeesTheObjectsFreedBeforeItGone) {
    World world;
    SceneObject* field = world.CreateObject("Field");
    std::vector<SceneObject*> rows, roots;
    for (const char* name : {"A", "B", "C", "D"}) {
        rows.push_back(world.CreateObject(name, field));
        // Each name exists twice, as a child of Field and as a root, so both kinds of list lose
        // entries in the same flush.
        roots.push_back(world.CreateObject(name));
    }
    std::vector<std::string> seen;
    auto names = [](const std::vector<SceneObject*>& objects) {
        std::string out;
        for (const SceneObject* o : objects) out += o->name;
        return out;
    };
    rows[2]->AddComponent<Hooked>()->onDestroy = [&](Hooked& h) {
        // A and B are freed by now; C is on its way out.
        seen.push_back(std::to_string(field->childCount()) + names(field->Children()) + field->GetChild(1)->name +
                       std::to_string(h.gameObject().GetSiblingIndex()));
        seen.push_back(names(world.Roots()) + std::to_string(roots[3]->GetSiblingIndex()));
        world.CreateObject("E", field);  // joins the list in the same flush
    };
    // Field's child C goes last, so its OnDestroy runs once the other four are freed. The roots go
    // B before A and are mixed in with the rows, so child lists and indices cannot rely on objects
    // leaving in list order.
    for (SceneObject* o : {rows[0], roots[1], rows[1], roots[0], rows[2]}) world.Destroy(o);
    world.Step(0.1f, 0.1f);
    // 2CDD0 reads as two children, named C and D, with D at position 1 and C itself at index 0.
    // FieldCD2 is the three roots that are left, with the root D at index 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"2CDD0", "FieldCD2"}));
    EXPECT_EQ(names(field->Children()), "DE");
    EXPECT_EQ(field->childCount(), 2u);
    EXPECT_EQ(names(world.Roots()), "FieldCD");
    EXPECT_EQ(roots[3]->GetSiblingIndex(), 2);
}

TEST(SceneTree, ReloadingASceneFreesTheTemplatesItMade) {
    World world;
    auto build = [](World& w) {
        SceneObject* t = w.CreateTemplate("Zombie");
        w.CreateObject("Body", t);
        w.CreateObject("Field");
    };
    SceneObject* kept = world.CreateTemplate("Kept");
    world.DontDestroyOnLoad(kept);
    world.LoadScene("Game", build);
    const size_t objects = world.ObjectCount();
    // Kept, plus Zombie and Body from build. If a reload left its templates behind, each would add
    // two, giving 9 after the three reloads below.
    EXPECT_EQ(world.TemplateObjectCount(), 3u);
    for (int i = 0; i < 3; ++i) world.LoadScene("Game", build);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_EQ(world.TemplateObjectCount(), 3u);
    EXPECT_TRUE(world.Shutdown().Clean());
}

TEST(SceneTree, InstantiatingIntoTheOriginalsOwnSubtreeCopiesItOnce) {
    World world;
    SceneObject* original = world.CreateObject("Row");
    SceneObject* cell = world.CreateObject("Cell", original);
    world.CreateObject("Label", cell);
    // The new parent lies inside the subtree being copied. If the copy were attached first and the
    // children walked live, the walk would meet the copy under Cell and copy it again without end.
    SceneObject* copy = world.Instantiate(*original, cell);
    ASSERT_EQ(copy->parent(), cell);
    EXPECT_EQ(world.ObjectCount(), 6u);
    ASSERT_NE(copy->Find("Cell/Label"), nullptr);
    EXPECT_EQ(copy->Find("Cell")->childCount(), 1u) << "the copy holds what the original held before";
    EXPECT_EQ(cell->childCount(), 2u);
}

TEST(SceneTree, AnObjectMovedOutOfADestroyedSubtreeLivesOnAndCanBeDestroyedLater) {
    World world;
    SceneObject* doomed = world.CreateObject("Doomed");
    SceneObject* rescued = world.CreateObject("Rescued", doomed);
    SceneObject* grandchild = world.CreateObject("Grandchild", rescued);
    auto* hook = rescued->AddComponent<Hooked>();
    world.Step(0.1f, 0.1f);
    world.Destroy(doomed);
    // Destroy marks the whole subtree at once but frees nothing until the next step. That gap is
    // what lets a marked object be moved out and live on.
    EXPECT_TRUE(grandchild->IsBeingDestroyed());
    rescued->SetParent(nullptr);
    EXPECT_FALSE(rescued->IsBeingDestroyed());
    EXPECT_FALSE(grandchild->IsBeingDestroyed());
    world.Step(0.1f, 0.1f);
    const ObjectRef ref(rescued);
    ASSERT_TRUE(ref);
    EXPECT_EQ(hook->updates, 2);
    EXPECT_EQ(world.FindByName("Grandchild"), grandchild);

    // And the other way: moved under a marked object, it goes with it.
    SceneObject* other = world.CreateObject("Other");
    world.Destroy(other);
    rescued->SetParent(other);
    EXPECT_TRUE(grandchild->IsBeingDestroyed());
    // With no step in between, Rescued is marked through its new parent, cleared by leaving it,
    // then marked in its own right. The last Destroy has to count in spite of the earlier mark and
    // its clearing.
    rescued->SetParent(nullptr);
    world.Destroy(rescued);
    world.Step(0.1f, 0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(SceneTree, AnObjectDestroyedEarlierInTheStepRunsNoRoutineAndNoScheduledCall) {
    World world;
    SceneObject* victim = world.CreateObject("Victim");
    auto* ticker = victim->AddComponent<Ticker>();
    int resumes = 0;
    ticker->resumes = &resumes;
    ticker->StartRoutine(ticker->Run());
    int calls = 0;
    ticker->Invoke("Hit", 0.05f, [&] { ++calls; });
    SceneObject* killer = world.CreateObject("Killer");
    auto* hook = killer->AddComponent<Hooked>();
    world.Step(0.01f, 0.01f);
    ASSERT_EQ(resumes, 1);
    // Update runs before routines and due calls in a step, so Victim is marked first. The clock
    // then stands at 0.11 s, past the call's 0.05 s, and the routine is ready to resume, so only
    // the destruction holds the two back.
    hook->onUpdate = [&](Hooked& h) { h.world().Destroy(victim); };
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(world.routines().Count(), 0u);
    EXPECT_EQ(world.invokes().Count(), 0u);
}

TEST(SceneTree, ADestroyedUIElementIsNeitherDrawnNorHitBeforeTheFlush) {
    test::UIScene ui;
    Image* button = ui.Panel("Button", {100, 100, 200, 80});
    // The panel spans x 100 to 300 and y 100 to 180, so this point lies inside it. The first
    // raycast proves that it can be hit before the destruction is tested.
    const Vec2 inside{150, 140};
    ASSERT_EQ(UIRaycaster::Raycast(ui.world, inside), button);
    ui.world.Destroy(&button->gameObject());
    EXPECT_EQ(UIRaycaster::Raycast(ui.world, inside), nullptr);
    EXPECT_TRUE(UIDrawOrder::Graphics(ui.world).empty());
}

TEST(SceneTree, AFrameRefusesBadDeltasAndCapsItsSteps) {
    struct Case {
        const char* what;
        double delta;
        float timeScale;
        int steps;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Bad deltas must give no step at all. A 10 s stall is 600 ordinary frames, which at 16 steps
    // each would be 9600 steps, so the cap cuts it short.
    for (const Case c : {Case{"NaN", nan, 1, 0}, Case{"infinite", inf, 1, 0}, Case{"negative", -0.1, 1, 0},
                         Case{"a 10 s stall at 32x", 10, 32, World::kMaxStepsPerFrame},
                         Case{"an ordinary frame at 32x", 1.0 / 60, 32, 16}}) {
        World world;
        world.time().timeScale = c.timeScale;
        SceneObject* o = world.CreateObject("o");
        auto* hook = o->AddComponent<Hooked>();
        int calls = 0;
        hook->Invoke("Tick", 0.01f, [&] { ++calls; });
        world.Frame(c.delta);
        EXPECT_EQ(world.time().frameCount, c.steps) << c.what;
        EXPECT_TRUE(std::isfinite(world.time().time)) << c.what;
        EXPECT_LE(world.time().deltaTime, Time::kMaxStepDelta * 1.0001f) << c.what;
        // Time goes on after a refused frame: the call still comes due.
        world.Frame(1.0 / 60);
        // Even at scale 1 the second frame brings the clock to about 0.0167 s, past the 0.01 s
        // delay. In the two cases at 32x the call has already run in the first frame and, being a
        // single call, does not run again.
        EXPECT_EQ(calls, 1) << c.what;
    }
}

TEST(SceneTree, AStepRefusesBadDeltas) {
    struct Case {
        const char* what;
        float scaled, real;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case c : {Case{"NaN scaled", nan, 0.1f}, Case{"NaN real", 0.1f, nan}, Case{"infinite scaled", inf, 0.1f},
                         Case{"infinite real", 0.1f, -inf}, Case{"negative scaled", -0.1f, 0.1f},
                         Case{"negative real", 0.1f, -0.1f}}) {
        World world;
        auto* hook = world.CreateObject("o")->AddComponent<Hooked>();
        int calls = 0;
        hook->Invoke("Tick", 0.05f, [&] { ++calls; });
        const int errors = LoggedErrorCount();
        world.Step(c.scaled, c.real);
        EXPECT_EQ(LoggedErrorCount(), errors + 1) << c.what;
        EXPECT_EQ(world.time().frameCount, 0) << c.what;
        EXPECT_EQ(hook->updates, 0) << c.what;
        world.Step(0.1f, 0.1f);
        // Both clocks stand at 0.1 s and not 0.2 s, so the refused step did not advance the clock
        // whose own delta was good.
        EXPECT_FLOAT_EQ(static_cast<float>(world.time().time), 0.1f) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(world.time().unscaledTime), 0.1f) << c.what;
        EXPECT_EQ(calls, 1) << c.what << ": time goes on after a refused step";
    }
    World world;
    world.Step(0, 0);
    EXPECT_EQ(world.time().frameCount, 1) << "a zero step is a step";
}

TEST(SceneTree, AHandleThatOutlivesItsWorldReadsEmpty) {
    ObjectRef ref;
    {
        // Held by pointer so that the world can end while the handle lives on. The handle must
        // notice this without reading the freed world.
        auto world = std::make_unique<World>();
        ref = world->CreateObject("Gone");
        ASSERT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
    // A new world in the old one's place, with an object in the same slot, is another world.
    World next;
    next.CreateObject("Here");
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(SceneTree, WorldPlacementComposesUnderAMirroredParentAndFollowsChanges) {
    World world;
    SceneObject* mirrored = world.CreateObject("Zombie");
    mirrored->SetLocalScale({-1, 1, 1});
    SceneObject* arm = world.CreateObject("Arm", mirrored);
    arm->SetLocalRotation(30);
    SceneObject* hand = world.CreateObject("Hand", arm);
    hand->SetLocalPosition({1, 0, 0});
    // The mirror turns the arm the other way, and the hand with it.
    EXPECT_NEAR(arm->Rotation(), -30, 1e-4);
    // The hand's offset (1, 0) turned by 30 degrees is (0.866, 0.5). The mirror above then negates
    // x, which gives (-0.866, 0.5).
    const float c = std::cos(30 * kDeg2Rad), s = std::sin(30 * kDeg2Rad);
    EXPECT_NEAR(hand->Position().x, -c, 1e-5);
    EXPECT_NEAR(hand->Position().y, s, 1e-5);
    EXPECT_NEAR(hand->Rotation(), -30, 1e-4);

    // Cached placements follow a parent's move, a local write and a re-parenting.
    mirrored->SetLocalPosition({10, 0, 2});
    // The reads above have filled the caches, so this passes only if a move two levels up reaches
    // the hand: 10 - 0.866 is about 9.134.
    EXPECT_NEAR(hand->Position().x, 10 - c, 1e-5);
    EXPECT_NEAR(hand->Position().z, 2, 1e-6);
    arm->SetLocalRotation(0);
    EXPECT_NEAR(hand->Position().x, 9, 1e-5);
    // False keeps the local values, so (1, 0, 0) becomes the world position. The later SetParent
    // without it keeps the world position instead: under the mirror at x = 10, 10 - x = 1 gives a
    // local x of 9.
    hand->SetParent(nullptr, false);
    EXPECT_EQ(hand->Position(), (Vec3{1, 0, 0}));
    hand->SetParent(arm);
    EXPECT_NEAR(hand->localPosition().x, 9, 1e-5) << "the world position stays";
    EXPECT_NEAR(hand->Position().x, 1, 1e-5);
}

// Composed from the root down with no cache at all.
WorldTransform FreshPlacement(const SceneObject& o) {
    // The recursion ends at a root, which is composed onto a default transform. The grouping from
    // the root down matters, because float arithmetic grouped in another way can differ in the
    // last bits and the caller compares bits.
    const WorldTransform above = o.parent() ? FreshPlacement(*o.parent()) : WorldTransform{};
    return above.Compose(o.localPosition(), o.localRotation(), o.localScale());
}

TEST(SceneTree, CachedPlacementsAreTheBitsOfAFreshCompositionWhateverChangedAbove) {
    World world;
    std::vector<SceneObject*> objects;
    Random random(11);
    for (int i = 0; i < 40; ++i) {
        // The empty test comes first because the first object has no earlier one to draw. After
        // that about one in five becomes a root and the others hang under an earlier object, which
        // gives trees of mixed depth.
        SceneObject* parent = objects.empty() || random.Range(0, 5) == 0 ? nullptr : objects[size_t(random.Range(0, int(objects.size())))];
        objects.push_back(world.CreateObject("o" + std::to_string(i), parent));
    }
    auto any = [&] { return objects[size_t(random.Range(0, int(objects.size())))]; };
    for (int round = 0; round < 3000; ++round) {
        SceneObject* o = any();
        switch (random.Range(0, 6)) {
            case 0: o->SetLocalPosition({random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), random.Range(0.0f, 1.0f)}); break;
            case 1: o->SetLocalRotation(random.Range(-180.0f, 180.0f)); break;
            case 2: o->SetLocalScale({random.Range(0, 2) ? -1.25f : 0.75f, random.Range(0.5f, 2.0f), 1}); break;
            // The drawn parent may be the object itself or one of its descendants. FreshPlacement
            // would not return from a loop of parents, so SetParent must leave the tree without
            // one.
            case 3: o->SetParent(random.Range(0, 4) == 0 ? nullptr : any(), random.Range(0, 2) == 0); break;
            // Given in world space, so the local value has to be worked out from the placement
            // above, whose cache may be stale at this moment.
            case 4: o->SetPosition(Vec2{random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f)}); break;
            default: o->SetLocalPosition(o->localPosition()); break;  // the same value again
        }
        // Read a few, so that fresh and stale caches mix at every depth.
        for (int k = 0; k < 3; ++k) {
            const SceneObject* r = any();
            // The two are compared byte by byte with no tolerance, so even 0 and -0 count as
            // different. This relies on WorldTransform having no padding, whose bytes could differ
            // between equal values.
            const WorldTransform cached = r->Placement(), fresh = FreshPlacement(*r);
            ASSERT_EQ(std::memcmp(&cached, &fresh, sizeof cached), 0) << "round " << round << ", " << r->Path();
        }
    }
}

}  // namespace
}  // namespace qm
