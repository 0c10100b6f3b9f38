/*
 * Pins down when the world calls components and when objects come and go. Recorder components
 * append to one global list, and the tests compare the whole list with an expected sequence, so an
 * extra call fails as surely as a missing or misplaced one. Awake and OnEnable happen as soon as
 * an object is active, while Start, the updates and destruction wait for world.Step. The other
 * tests cover stale handles, template copies, lookups, scene loading, leak reports and transforms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/World.h"

namespace qm {
namespace {

// Shared by all recorders, since a component has no access to the fixture. It outlives each world,
// so a call made during teardown still has a list to write to.
std::vector<std::string> calls;

// Copies made from a template keep its label, so the list shows how many calls came from the
// copies but not which copy made them.
class Recorder : public ComponentOf<Recorder> {
public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    void Awake() override { calls.push_back(label_ + ".Awake"); }
    void OnEnable() override { calls.push_back(label_ + ".OnEnable"); }
    void Start() override { calls.push_back(label_ + ".Start"); }
    void Update() override { calls.push_back(label_ + ".Update"); }
    void LateUpdate() override { calls.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label_ + ".OnDestroy"); }

private:
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list survives from test to test, so older entries would otherwise stand in front of the
    // expected ones.
    void SetUp() override { calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    SceneObject* o = world.CreateObject("o");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step(0.1f, 0.1f);
    // The second step shows that Start does not repeat while Update and LateUpdate do.
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndStartRunsOnce) {
    SceneObject* parent = world.CreateObject("p");
    parent->SetActive(false);
    SceneObject* child = world.CreateObject("c", parent);
    // The child's own flag is on; the inactive parent alone holds back its Awake.
    child->AddComponent<Recorder>("c");
    world.Step(0.1f, 0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    world.Step(0.1f, 0.1f);
    // Switching the parent off and on gives the child OnDisable and OnEnable before the next
    // Update, but no second Awake or Start.
    parent->SetActive(false);
    parent->SetActive(true);
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate",
                                               "c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfStepAndHandlesReadEmpty) {
    SceneObject* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>("d");
    SceneObject* child = world.CreateObject("child", o);
    // Neither handle keeps its target alive. One watches a component on the root, the other a
    // child that is not itself passed to Destroy.
    Handle<Recorder> handle(r);
    ObjectRef childRef(child);
    // Gets Awake, Start and the first updates over with, so that after the clear just the teardown
    // calls can appear.
    world.Step(0.1f, 0.1f);
    calls.clear();

    world.Destroy(o);
    EXPECT_TRUE(handle) << "destruction waits for the end of the step";
    EXPECT_TRUE(o->IsBeingDestroyed());
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"})) << "a marked object skips Update";
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childRef) << "the subtree goes with its root";
}

TEST_F(LifecycleTest, StaleHandleStaysEmptyAfterSlotReuse) {
    SceneObject* a = world.CreateObject("a");
    ObjectRef ref(a);
    // Copied now because the object must not be read once the step has destroyed it.
    const ObjectId oldId = a->id();
    world.Destroy(a);
    world.Step(0.1f, 0.1f);
    SceneObject* b = world.CreateObject("b");
    EXPECT_EQ(b->id().index, oldId.index) << "the freed slot is reused";
    EXPECT_FALSE(ref);
    // The new object has the same index, yet the old id finds nothing. An index alone therefore
    // does not identify an object, and code that keeps ids must compare them whole.
    EXPECT_EQ(world.Get(oldId), nullptr);
}

TEST_F(LifecycleTest, ComponentsMadeDuringAStepStartNextStep) {
    // Creates its object from inside the Update pass. Without the done flag the second step would
    // create another one and add two more calls to the list.
    class Spawner : public ComponentOf<Spawner> {
    public:
        void Update() override {
            if (!done) gameObject().world().CreateObject("late")->AddComponent<Recorder>("late");
            done = true;
        }
        bool done = false;
    };
    world.CreateObject("s")->AddComponent<Spawner>();
    world.Step(0.1f, 0.1f);
    // Awake and OnEnable ran inside AddComponent. The new component misses even this step's
    // LateUpdate, although that pass comes after the Update that made it.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    world.Step(0.1f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateCopiesTreeInOrderWithFreshLifecycle) {
    SceneObject* tmpl = world.CreateTemplate("Zombie");
    tmpl->AddComponent<Recorder>("t");
    for (const char* name : {"Body", "Shadow", "Health"}) world.CreateObject(name, tmpl);
    // A child's own inactive state is part of what gets copied, as the activeSelf check on the
    // first copy shows.
    tmpl->Find("Shadow")->SetActive(false);
    world.Step(0.1f, 0.1f);
    EXPECT_TRUE(calls.empty()) << "templates never run";

    SceneObject* container = world.CreateObject("Container");
    SceneObject* first = world.Instantiate(*tmpl, container);
    SceneObject* second = world.Instantiate(*tmpl, container);
    EXPECT_EQ(first->name, "Zombie");
    ASSERT_EQ(first->childCount(), 3u);
    EXPECT_EQ(first->GetChild(0)->name, "Body");
    EXPECT_EQ(first->GetChild(2)->name, "Health");
    EXPECT_FALSE(first->Find("Shadow")->activeSelf());
    // The template itself adds no calls, so these four come from the two copies, each waking
    // inside Instantiate.
    EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake", "t.OnEnable", "t.Awake", "t.OnEnable"}));

    // Both copies have the same name, so Container/Zombie could mean either of them. With the
    // first destroyed, the path can lead only to the second, which has moved up to index 0.
    world.Destroy(first);
    world.Step(0.1f, 0.1f);
    ASSERT_EQ(container->childCount(), 1u);
    EXPECT_EQ(container->GetChild(0), second);
    EXPECT_EQ(world.FindByPath("Container/Zombie/Health"), second->Find("Health"));
}

TEST_F(LifecycleTest, LookupByPathNameAndTag) {
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* badge = world.CreateObject("Badge", canvas);
    badge->tag = "Reward";
    SceneObject* hidden = world.CreateObject("Hidden", canvas);
    hidden->tag = "Reward";
    // Differs from the badge in being inactive, so the tag search must skip it for that reason and
    // not for its tag or parent.
    hidden->SetActive(false);
    EXPECT_EQ(world.FindByPath("Canvas/Badge"), badge);
    EXPECT_EQ(world.FindByPath("Canvas/Missing"), nullptr);
    EXPECT_EQ(world.FindByName("Badge"), badge);
    EXPECT_EQ(world.FindAllWithTag("Reward"), std::vector<SceneObject*>{badge}) << "inactive objects are not found";
    EXPECT_EQ(world.FindByPath("Canvas/Hidden"), hidden) << "paths reach inactive objects";
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndShutdownReportsLeaks) {
    SceneObject* manager = world.CreateObject("DataManager");
    world.DontDestroyOnLoad(manager);
    world.CreateObject("Old");
    // The load is complete when the call returns: the lookups below need no step in between.
    world.LoadScene("Game", [](World& w) { w.CreateObject("New"); });
    EXPECT_NE(world.FindByName("DataManager"), nullptr);
    EXPECT_EQ(world.FindByName("Old"), nullptr);
    EXPECT_NE(world.FindByName("New"), nullptr);
    EXPECT_EQ(world.sceneName(), "Game");

    // A component that makes an object while being torn down leaves something behind.
    class Litterer : public ComponentOf<Litterer> {
        void OnDestroy() override { gameObject().world().CreateObject("Litter"); }
    };
    // The manager survived the scene load, but Shutdown destroys it too, and that sets off the
    // OnDestroy above.
    manager->AddComponent<Litterer>();
    const LeakReport report = world.Shutdown();
    // Counts only what teardown left behind. The manager and "New" existed when Shutdown began and
    // are not reported, and the litter itself is removed before the call returns, so the object
    // count ends at 0.
    EXPECT_EQ(report.objects, 1u);
    ASSERT_EQ(report.objectPaths.size(), 1u);
    EXPECT_EQ(report.objectPaths[0], "Litter");
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, AsyncLoadBuildsOnLastFrame) {
    // The last argument spreads the load over 3 steps. After two of them progress is 2/3 and the
    // builder has not run; the third runs it and sets done.
    auto op = world.LoadSceneAsync("Game", [](World& w) { w.CreateObject("Built"); }, 3);
    world.Step(0.1f, 0.1f);
    world.Step(0.1f, 0.1f);
    EXPECT_FALSE(op->done);
    EXPECT_NEAR(op->progress(), 2.0f / 3.0f, 1e-6);
    EXPECT_EQ(world.FindByName("Built"), nullptr);
    world.Step(0.1f, 0.1f);
    EXPECT_TRUE(op->done);
    EXPECT_NE(world.FindByName("Built"), nullptr);
}

TEST_F(LifecycleTest, TransformComposesParentScaleAndPosition) {
    SceneObject* parent = world.CreateObject("p");
    parent->SetLocalPosition({10, 5, 1});
    parent->SetLocalScale({-2, 2, 1});
    SceneObject* child = world.CreateObject("c", parent);
    child->SetLocalPosition({1, 1, 0.5f});
    // The child's offset is scaled first and then moved: x is 10 + (-2 * 1) = 8, y is 5 + 2 * 1 =
    // 7 and z is 1 + 1 * 0.5 = 1.5. The negative scale mirrors the child to the parent's left.
    EXPECT_EQ(child->Position(), (Vec3{8, 7, 1.5f}));
    // Setting a world position has to undo the parent: local x becomes (0 - 10) / -2 = 5 and local
    // y (0 - 5) / 2 = -2.5.
    child->SetPosition(Vec3{0, 0, 0});
    EXPECT_NEAR(child->Position().x, 0, 1e-5);
    EXPECT_NEAR(child->Position().y, 0, 1e-5);
    child->SetParent(nullptr);
    // Without a parent, local and world position are the same, so keeping the old local x would
    // show 5 here.
    EXPECT_NEAR(child->localPosition().x, 0, 1e-5) << "world position stays when re-parented";
}

}  // namespace
}  // namespace qm
