/*
 * Tests a pool of scene objects that Fill builds from a list of items and Get draws from, first
 * through the static ObjectPool calls and then through the ObjectPooler component. Both static
 * calls share the fixture's item list, pooled list and container, so a test can compare a returned
 * pointer with a position in the list. Fill comes before Get, and a Get that finds nothing free
 * may lengthen the pooled list. The component fills its own list in Start, so it needs a world
 * step first.
 */
#include "enemies/ObjectPool.h"
#include "enemies/ObjectPooler.h"

#include "engine/World.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The counters expose a copy that wakes too early. The id tells which template a copy came from
// when two templates share a name.
class Marker : public ComponentOf<Marker> {
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

class PoolTest : public ::testing::Test {
protected:
    // The destructor body runs before any member is destroyed, so scene objects are torn down
    // while both lists still exist.
    ~PoolTest() override { world.Shutdown(); }

    SceneObject* MakeTemplate(const std::string& name, int id, const std::string& tag = "") {
        SceneObject* t = world.CreateTemplate(name);
        t->tag = tag;
        t->AddComponent<Marker>(id);
        return t;
    }
    SceneObject* Get(const std::string& key, ObjectPool::Key by = ObjectPool::Key::Name) {
        return ObjectPool::Get(items, pooled, key, by, world, container);
    }

    // Declared first because the container's initializer calls it, and members are initialized in
    // declaration order.
    World world;
    SceneObject* container = world.CreateObject("Enemies");
    std::vector<ObjectPoolItem> items;
    std::vector<ObjectRef> pooled;
};

TEST_F(PoolTest, FillMakesSleepingCopiesUnderTheContainerInRecipeOrder) {
    items = {{2, MakeTemplate("Walker", 1), true}, {1, MakeTemplate("Boss", 2), false}};
    // Two walkers and one boss make 3; if Fill appended to this entry instead, the size would be
    // 4.
    pooled.emplace_back(world.CreateObject("stale"));
    ObjectPool::Fill(items, pooled, world, container);

    ASSERT_EQ(pooled.size(), 3u) << "the old list is replaced";
    const char* names[] = {"Walker", "Walker", "Boss"};
    for (size_t i = 0; i < pooled.size(); ++i) {
        SceneObject* o = pooled[i].Get();
        EXPECT_EQ(o->name, names[i]) << "the template's name exactly, so that lookups match";
        EXPECT_EQ(o->parent(), container);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->GetComponent<Marker>()->awakes, 0) << "nothing wakes at fill time";
    }
    // The first activation wakes a copy: Awake and OnEnable both run inside SetActive, with no
    // world step between.
    pooled[0]->SetActive(true);
    EXPECT_EQ(pooled[0]->GetComponent<Marker>()->awakes, 1);
    EXPECT_EQ(pooled[0]->GetComponent<Marker>()->enables, 1);
}

TEST_F(PoolTest, FirstFitReuseThenGrowthByOneCopy) {
    items = {{2, MakeTemplate("Walker", 1), false}};
    ObjectPool::Fill(items, pooled, world, container);
    SceneObject* first = pooled[0].Get();
    SceneObject* second = pooled[1].Get();

    EXPECT_EQ(Get("Walker"), first) << "the earliest-made free object";
    EXPECT_EQ(Get("Walker"), first) << "handing out does not activate: still free";
    first->SetActive(true);
    EXPECT_EQ(Get("Walker"), second);
    second->SetActive(true);

    // Both filled copies are active now, so the list cannot serve the request and a third object
    // is made.
    SceneObject* grown = Get("Walker");
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, first);
    EXPECT_NE(grown, second);
    EXPECT_FALSE(grown->activeSelf());
    EXPECT_EQ(grown->parent(), container);
    EXPECT_EQ(grown->name, "Walker");
    ASSERT_EQ(pooled.size(), 3u);
    EXPECT_EQ(pooled.back().Get(), grown) << "grown objects join the end";
    grown->SetActive(true);
    EXPECT_NE(Get("Walker"), grown) << "the next request with all in use grows again";
    EXPECT_EQ(pooled.size(), 4u);

    // The fourth object was never activated and is free too, so getting the first one shows that
    // list order decides.
    first->SetActive(false);
    EXPECT_EQ(Get("Walker"), first) << "an object given back in this frame is handed out again";
}

TEST_F(PoolTest, FreeMeansInactiveInTheHierarchy) {
    items = {{1, MakeTemplate("Walker", 1), false}};
    ObjectPool::Fill(items, pooled, world, container);
    SceneObject* walker = pooled[0].Get();
    walker->SetActive(true);
    // The walker's own active flag stays true. A check of that flag alone would find nothing free
    // and grow the pool instead.
    container->SetActive(false);
    EXPECT_EQ(Get("Walker"), walker) << "active itself but under a hidden container";
}

TEST_F(PoolTest, GrowthCopiesTheFirstMatchingItemAndUnknownKeysGiveNothing) {
    // Counts of 0 leave nothing to reuse, so Get must build from the items. The Runner in front
    // shows that the key is matched, and the ids 1 and 2 show which of the two Walkers is copied.
    items = {{0, MakeTemplate("Runner", 7), false},
             {0, MakeTemplate("Walker", 1), false},
             {0, MakeTemplate("Walker", 2), false}};
    ObjectPool::Fill(items, pooled, world, container);
    EXPECT_TRUE(pooled.empty());
    SceneObject* walker = Get("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->GetComponent<Marker>()->id, 1);
    EXPECT_EQ(Get("Nope"), nullptr);
    EXPECT_EQ(pooled.size(), 1u);
}

TEST_F(PoolTest, AnObjectDestroyedBehindThePoolsBackIsPassedOver) {
    items = {{2, MakeTemplate("Walker", 1), false}};
    ObjectPool::Fill(items, pooled, world, container);
    SceneObject* second = pooled[1].Get();
    // Until the step ends, the reference still leads to a marked object; afterwards it reads
    // empty. Get has to skip both kinds of entry.
    world.Destroy(pooled[0].Get());
    EXPECT_EQ(Get("Walker"), second) << "marked for destruction";
    world.Step(0.01f, 0.01f);
    EXPECT_EQ(Get("Walker"), second) << "gone";
}

TEST_F(PoolTest, GeneralPoolerKeysByTagAtTheTopLevelAndStaysSingle) {
    // Name and tag differ, so a lookup by the wrong one returns null and cannot pass by luck.
    SceneObject* bulletTemplate = MakeTemplate("BulletRound", 3, "Bullet");
    SceneObject* holder = world.CreateObject("Pooler");
    auto* pooler = holder->AddComponent<ObjectPooler>();
    pooler->itemsToPool = {{2, bulletTemplate, true}};
    EXPECT_EQ(world.Single<ObjectPooler>(), pooler);
    SceneObject* second = world.CreateObject("Pooler2");
    // Adding a component to an active object wakes it at once, so the object is already marked
    // before any step runs.
    second->AddComponent<ObjectPooler>();
    EXPECT_TRUE(second->IsBeingDestroyed()) << "a later pooler removes itself";
    EXPECT_EQ(world.Single<ObjectPooler>(), pooler);

    world.Step(0.01f, 0.01f);  // Start fills
    ASSERT_EQ(pooler->pooledObjects.size(), 2u);
    for (const ObjectRef& b : pooler->pooledObjects) {
        EXPECT_EQ(b->parent(), nullptr);
        EXPECT_EQ(b->tag, "Bullet");
    }
    EXPECT_EQ(pooler->GetPooledObject("BulletRound"), nullptr) << "the general pool looks up tags, not names";
    SceneObject* bullet = pooler->GetPooledObject("Bullet");
    EXPECT_EQ(bullet, pooler->pooledObjects[0].Get());
    // The earlier step removed the second pooler, so once this one is gone none is left for Single
    // to return.
    world.Destroy(holder);
    world.Step(0.01f, 0.01f);
    EXPECT_EQ(world.Single<ObjectPooler>(), nullptr);
}

}  // namespace
}  // namespace qm
