/*
 * Checks that UniquePath and FindByPath undo each other when siblings share a name, and which
 * malformed or out-of-range indices find nothing.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Buildings of one kind share a name; the driver and the dump still need to reach each one.
TEST(ScenePath, IndexedSegmentsReachSameNamedSiblings) {
    World world;
    SceneObject* field = world.CreateObject("Field");
    SceneObject* buildings = world.CreateObject("Buildings", field);
    SceneObject* first = world.CreateObject("Tower", buildings);
    SceneObject* crafter = world.CreateObject("Crafter", buildings);
    SceneObject* second = world.CreateObject("Tower", buildings);
    SceneObject* third = world.CreateObject("Tower", buildings);
    SceneObject* literal = world.CreateObject("Odd[1]", buildings);
    SceneObject* gun = world.CreateObject("Gun", second);

    EXPECT_EQ(first->UniquePath(), "Field/Buildings/Tower");
    EXPECT_EQ(crafter->UniquePath(), "Field/Buildings/Crafter");
    // The index counts siblings of the same name, not child slots: Crafter sits between the two
    // towers, yet the second tower is 1 and not 2. The first carries no index.
    EXPECT_EQ(second->UniquePath(), "Field/Buildings/Tower[1]");
    EXPECT_EQ(gun->UniquePath(), "Field/Buildings/Tower[1]/Gun");
    for (SceneObject* o : {first, crafter, second, third, literal, gun})
        EXPECT_EQ(world.FindByPath(o->UniquePath()), o) << o->UniquePath();

    EXPECT_EQ(world.FindByPath("Field/Buildings/Tower"), first) << "a plain name keeps taking the first";
    EXPECT_EQ(world.FindByPath("Field/Buildings/Tower[0]"), first);
    EXPECT_EQ(world.FindByPath("Field/Buildings/Tower[2]"), third);
    EXPECT_EQ(world.FindByPath("Field/Buildings/Tower[3]"), nullptr);
    // The whole segment has to be tried as a name before its brackets are read as an index, or
    // this would look for a second child called "Odd".
    EXPECT_EQ(world.FindByPath("Field/Buildings/Odd[1]"), literal)
        << "a name that looks indexed is found as it is";
    // The last of these does not fit in 64 bits, so it must be refused and not wrap round to a
    // small index.
    for (const char* bad : {"Field/Buildings/Tower[]", "Field/Buildings/Tower[x]", "Field/Buildings/[1]",
                            "Field/Buildings/Tower[-1]", "Field/Buildings/Tower[99999999999999999999]"})
        EXPECT_EQ(world.FindByPath(bad), nullptr) << bad;

    world.Destroy(first);
    // Destroy leaves the object in place until a step flushes it; zero deltas do that without
    // moving time on.
    world.Step(0, 0);
    EXPECT_EQ(second->UniquePath(), "Field/Buildings/Tower") << "indices follow the children that are left";
}

}  // namespace
}  // namespace qm
