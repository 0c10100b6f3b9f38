// One field table drives a component's scene reader and its copy: what the table lists is read from
// content and copied by Instantiate, an unknown field is still an error, and what it leaves out starts
// afresh in a copy.

#include "engine/FieldTable.h"
#include "scenes/FieldReader.h"

#include <gtest/gtest.h>

#include "engine/Label.h"
#include "LinkedScene.h"

namespace qm {
namespace {

class Listed : public ComponentOf<Listed> {
public:
    Listed() = default;
    Listed(const Listed& other) : ComponentOf(other) { CopyFields(*this, other); }

    template <typename V>
    static void Fields(V& v) {
        v.Value("speed", &Listed::speed);
        v.Value("tint", &Listed::tint);
        v.Link("target", &Listed::target);
        v.Link("label", &Listed::label);
        v.Link("points", &Listed::points);
        v.Link("labels", &Listed::labels);
        v.Template("prefab", &Listed::prefab);
        v.Copied(&Listed::steps);
    }

    float speed = 2;
    Color tint = Color::White();
    ObjectRef target;
    Handle<Label> label;
    std::vector<ObjectRef> points;
    std::vector<Handle<Label>> labels;
    ObjectRef prefab;
    std::vector<int> steps;
    int counter = 0;  // not listed: a copy starts at 0
};

struct Scene : test::LinkedScene {
    Scene() {
        RegisterFieldReader<Listed>(registry, links, "Listed");
        registry.Register("Label", [](SceneObject& o, const nlohmann::ordered_json&) { o.AddComponent<Label>(); });
    }
    void Load(const char* text) {
        Build(text);
        links.Finish();
    }
};

TEST(FieldTable, TheTableReadsContentAndTheDefaultsStay) {
    Scene s;
    s.Load(R"({"templates": [ {"name": "Tower"} ],
                "objects": [ {"name": "A", "components": [ {"type": "Listed", "speed": 5, "target": "B", "label": "B",
                                                            "points": ["A", "B"], "labels": ["B"], "prefab": "Tower"} ]},
                             {"name": "B", "components": [ {"type": "Label"} ]},
                             {"name": "C", "components": [ {"type": "Listed"} ]} ]})");
    const Listed& a = *s.world.FindByPath("A")->GetComponent<Listed>();
    SceneObject* b = s.world.FindByPath("B");
    EXPECT_EQ(a.speed, 5);
    EXPECT_EQ(a.target.Get(), b);
    EXPECT_EQ(a.label.Get(), b->GetComponent<Label>());
    ASSERT_EQ(a.points.size(), 2u);
    EXPECT_EQ(a.points[1].Get(), b);
    ASSERT_EQ(a.labels.size(), 1u);
    EXPECT_EQ(a.labels[0].Get(), b->GetComponent<Label>());
    EXPECT_EQ(a.prefab.Get(), s.content.Template("Tower"));
    const Listed& c = *s.world.FindByPath("C")->GetComponent<Listed>();
    EXPECT_EQ(c.speed, 2) << "an absent field keeps the member's initialiser";
    EXPECT_EQ(c.tint, Color::White());
}

TEST(FieldTable, UnknownAndCopiedOnlyFieldsAreContentErrors) {
    for (const char* field : {R"("sped": 5)", R"("steps": [1])", R"("counter": 1)"}) {
        Scene s;
        const std::string text = std::string(R"({"objects": [ {"name": "A", "components": [ {"type": "Listed", )") +
                                 field + "} ]} ]}";
        EXPECT_THROW(s.Load(text.c_str()), ContentError) << field;
    }
}

TEST(FieldTable, ACopyTakesTheListedFieldsOnly) {
    World world;
    SceneObject* t = world.CreateTemplate("T");
    Listed& original = *t->AddComponent<Listed>();
    original.speed = 7;
    original.tint = Color{0.5f, 0.25f, 1, 1};
    original.steps = {1, 2, 4};
    original.counter = 9;
    original.target.Reset(t);
    const Listed& copy = *world.Instantiate(*t)->GetComponent<Listed>();
    EXPECT_EQ(copy.speed, 7);
    EXPECT_EQ(copy.tint, original.tint);
    EXPECT_EQ(copy.steps, (std::vector<int>{1, 2, 4})) << "copied, though not read from content";
    EXPECT_EQ(copy.counter, 0) << "not listed: starts afresh";
    EXPECT_TRUE(copy.target) << "a reference is copied as the instantiation maps it";
}

}  // namespace
}  // namespace qm
