/*
 * Builds small scenes from JSON text and checks the resulting object tree, its components and the
 * templates kept for later copies. A registry maps the type name Probe to a function that adds the
 * component, and SceneContent calls on it while building into a world. Bad content must end in a
 * ContentError whose message gives the path of the faulty element.
 */
#include "scenes/SceneContent.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Notes during Awake whether the child Inner can already be found, which shows that a copy's
// children exist before its components wake.
class Probe : public ComponentOf<Probe> {
public:
    int value = 0;
    bool childSeenInAwake = false;
    void Awake() override { childSeenInAwake = gameObject().Find("Inner") != nullptr; }
};

ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    registry.Register("Probe", [](SceneObject& o, const nlohmann::ordered_json& f) {
        // The right side of the assignment runs first, so a missing value throws before a
        // component is added. The third fault case below relies on that throw.
        o.AddComponent<Probe>()->value = f.at("value").get<int>();
    });
    return registry;
}

TEST(SceneContent, BuildsTreesTemplatesAndInstances) {
    const auto content = nlohmann::ordered_json::parse(R"({
      "templates": [ { "name": "Zombie", "components": [ { "type": "Probe", "value": 7 } ],
                       "children": [ { "name": "Inner", "active": false } ] } ],
      "objects": [
        { "name": "Field", "position": [1, 2], "children": [
            { "instance": "Zombie", "name": "Z1", "position": [3, 0, 1] },
            { "name": "Hidden", "active": false, "tag": "Target", "scale": [-1, 1] } ] } ] })");
    ComponentRegistry registry = MakeRegistry();
    SceneContent scene(registry);
    World world;
    scene.Build(world, content);

    SceneObject* z1 = world.FindByPath("Field/Z1");
    ASSERT_NE(z1, nullptr);
    // The instance's position is relative to Field: (1, 2, 0) + (3, 0, 1) = (4, 2, 1).
    EXPECT_EQ(z1->Position(), (Vec3{4, 2, 1}));
    auto* probe = z1->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->value, 7);
    EXPECT_TRUE(probe->childSeenInAwake);
    EXPECT_FALSE(z1->Find("Inner")->activeSelf());
    EXPECT_TRUE(z1->activeInHierarchy());
    SceneObject* hidden = world.FindByPath("Field/Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->tag, "Target");
    // A scale given with two numbers gets 1 for z.
    EXPECT_EQ(hidden->localScale(), (Vec3{-1, 1, 1}));
    // The parent path is looked up in the world, so it can lead to an instance built by an earlier
    // call.
    scene.Build(world, nlohmann::ordered_json::parse(R"({"objects": [ {"name": "Late", "parent": "Field/Z1"} ]})"));
    EXPECT_EQ(world.FindByPath("Field/Z1/Late")->parent(), z1) << "a second file attaches under the first";
    ASSERT_NE(scene.Template("Zombie"), nullptr);
    EXPECT_TRUE(scene.Template("Zombie")->IsTemplate());
}

// Each case pairs bad content with text the message must contain. The missing value is checked
// only up to the path, leaving the wording after it open.
TEST(SceneContent, FaultsNameTheirPath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"objects": [ {"name": "A", "children": [ {"tag": "x"} ]} ]})",
         "objects[0].children[0]: every object needs a \"name\""},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Nope"} ]} ]})",
         "objects[0].components[0] (Nope): unknown component type 'Nope'"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Probe"} ]} ]})",
         "objects[0].components[0] (Probe):"},
        {R"({"objects": [ {"instance": "Missing"} ]})", "objects[0]: no template named 'Missing'"},
        {R"({"objects": [ {"name": "A", "parent": "Nowhere"} ]})", "objects[0]: no parent object at 'Nowhere'"},
        {R"({"objects": [ {"name": "A", "position": [1]} ]})", "objects[0]: expected [x, y] or [x, y, z]"},
    };
    ComponentRegistry registry = MakeRegistry();
    for (const auto& [text, message] : cases) {
        // A new world and content per case keep what a failed build left behind out of the next
        // one.
        World world;
        SceneContent scene(registry);
        try {
            scene.Build(world, nlohmann::ordered_json::parse(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qm
