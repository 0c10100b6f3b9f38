/*
 * Checks how references written as paths or names in scene JSON become handles in components.
 * While a file is built, a reference that can be resolved is filled in at once and the others
 * wait; Finish, called after the last file, resolves those or reports them in a ContentError.
 * Templates are stricter, as their references may not wait.
 */
#include "scenes/SceneLinks.h"

#include <gtest/gtest.h>

#include "LinkedScene.h"
#include "scenes/SceneContent.h"

namespace qm {
namespace {

// Has one field for each kind of link: a single object, a template, a list of components and a
// list of objects.
class Linker : public ComponentOf<Linker> {
public:
    ObjectRef target;
    ObjectRef prefab;
    std::vector<Handle<Linker>> peers;
    std::vector<ObjectRef> points;
};

// The registered function captures this, so a Scene must stay where it was made and not be copied
// or moved.
struct Scene : test::LinkedScene {
    Scene() {
        registry.Register("Linker", [this](SceneObject& o, const nlohmann::ordered_json& json) {
            ComponentFields f(json);
            // The component is added before its links are read, because they write into its
            // fields. It also lets a component name its own object as a peer.
            Linker& l = *o.AddComponent<Linker>();
            links.Object(l.target, f, "target", o);
            links.Template(l.prefab, f, "prefab", o);
            links.Components(l.peers, f, "peers", o);
            links.Objects(l.points, f, "points", o);
            // Has to come last: a field counts as unknown unless one of the calls above has read
            // it.
            f.CheckAllUsed();
        });
    }
    // For objects known to exist with a Linker; the result of neither lookup is checked.
    Linker& At(const char* path) { return *world.FindByPath(path)->GetComponent<Linker>(); }
};

TEST(SceneLinks, ReferencesResolveAcrossFilesInEitherDirection) {
    Scene s;
    // The first file names objects and a template that only the second file builds.
    s.Build(R"({"objects": [
        {"name": "Controller", "components": [ {"type": "Linker", "target": "Canvas/Label", "prefab": "Tower",
                                                "peers": ["Controller", "Canvas/Label"], "points": ["P1", "P2"]} ]},
        {"name": "P1"} ]})");
    // Waiting are target, prefab, the second peer, P1 and P2.
    EXPECT_EQ(s.links.pendingCount(), 5u) << "all but the first peer wait: P1 comes later in the same file";
    s.Build(R"({"templates": [ {"name": "Tower"} ],
                "objects": [ {"name": "Canvas", "children": [ {"name": "Label", "components": [ {"type": "Linker"} ]} ]},
                             {"name": "P2"} ]})");
    s.links.Finish();

    Linker& c = s.At("Controller");
    EXPECT_EQ(c.target.Get(), s.world.FindByPath("Canvas/Label"));
    EXPECT_EQ(c.prefab.Get(), s.content.Template("Tower"));
    ASSERT_EQ(c.peers.size(), 2u);
    // The list keeps the order of the JSON, although this entry was filled at once and the next
    // only by Finish.
    EXPECT_EQ(c.peers[0].Get(), &c);
    EXPECT_EQ(c.peers[1].Get(), &s.At("Canvas/Label"));
    ASSERT_EQ(c.points.size(), 2u);
    EXPECT_EQ(c.points[0].Get(), s.world.FindByPath("P1"));
    EXPECT_EQ(c.points[1].Get(), s.world.FindByPath("P2"));
    EXPECT_FALSE(s.At("Canvas/Label").target) << "an absent field leaves the reference empty";
}

TEST(SceneLinks, ReferencesThatNameNothingAreContentErrors) {
    {
        Scene s;
        s.Build(R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "target": "Nowhere", "prefab": null,
                                                                 "peers": ["A", "B"]} ]},
                                 {"name": "B"} ]})");
        try {
            // Both bad references must appear in one message, so Finish cannot stop at the first.
            s.links.Finish();
            FAIL() << "expected a content error";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("A.target -> 'Nowhere'"), std::string::npos) << message;
            EXPECT_NE(message.find("A.peers -> 'B'"), std::string::npos) << "B has no Linker: " << message;
            EXPECT_EQ(message.find("prefab"), std::string::npos) << "null is no reference: " << message;
        }
    }
    {
        // A template's reference must resolve at once: copies made before a late resolution would miss it.
        Scene s;
        EXPECT_THROW(s.Build(R"({"templates": [ {"name": "T", "components": [ {"type": "Linker", "target": "Later"} ]} ]})"),
                     ContentError);
    }
    {
        Scene s;
        // A number is no path. This and the misspelt field are rejected by Build itself, without
        // waiting for Finish.
        EXPECT_THROW(s.Build(R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "target": 3} ]} ]})"),
                     ContentError);
        EXPECT_THROW(s.Build(R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "trget": "A"} ]} ]})"),
                     ContentError)
            << "a misspelt field is not ignored";
    }
}

TEST(SceneLinks, ATemplateCopyKeepsItsResolvedReferences) {
    Scene s;
    // Bullet is listed before Tower so that it exists when Tower's reference is read. The copy T1
    // must then point to the Bullet template itself.
    s.Build(R"({"templates": [ {"name": "Bullet"}, {"name": "Tower", "components": [ {"type": "Linker", "prefab": "Bullet"} ]} ],
                "objects": [ {"instance": "Tower", "name": "T1"} ]})");
    s.links.Finish();
    EXPECT_EQ(s.At("T1").prefab.Get(), s.content.Template("Bullet"));
}

}  // namespace
}  // namespace qm
