// One field table drives a component's scene reader and its copy: what the table lists is read from
// content and copied by Instantiate, an unknown field is still an error, and what it leaves out starts
// afresh in a copy.

#include "engine/FieldTable.h"
#include "scenes/FieldReader.h"

#include <gtest/gtest.h>

#include "engine/Label.h"
#include "LinkedScene.h"
#include "scenes/ComponentReaders.h"
#include "scenes/GameScene.h"
#include "scenes/SceneActions.h"

#include "battle/Building.h"
#include "battle/BuildingSlot.h"
#include "battle/ClosePopup.h"
#include "battle/ExpandBarricade.h"
#include "battle/ExpandTowers.h"
#include "battle/Game.h"
#include "battle/GameEvents.h"
#include "battle/InfoBuildingProgressBar.h"
#include "battle/PopupBuilding.h"
#include "battle/WallDamageAnimation.h"
#include "battle/WallExtend.h"
#include "battle/WaveSetter.h"
#include "enemies/EnemyBig.h"
#include "enemies/EnemyBigAttack.h"
#include "enemies/EnemyBoss.h"
#include "enemies/EnemyBossAttack.h"
#include "enemies/EnemyCrawl.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyNormal.h"
#include "enemies/EnemySpawner.h"
#include "enemies/ObjectPooler.h"
#include "enemies/ZombiePose.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/Dropdown.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/PolygonCollider2D.h"
#include "engine/Popup.h"
#include "engine/PopupStack.h"
#include "engine/SpriteRenderer.h"
#include "engine/Toggle.h"
#include "engine/UIRect.h"
#include "engine/VerticalLayoutGroup.h"
#include "pathfinding/PathAgent.h"
#include "pathfinding/PathGrid.h"
#include "progression/NukeExplosion.h"
#include "progression/PowerupCell.h"
#include "progression/PowerupDetail.h"
#include "progression/PowerupIdle.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "progression/QuestCell.h"
#include "progression/QuestMenu.h"
#include "progression/UpgradeMenu.h"
#include "progression/UpgradePopup.h"
#include "progression/UpgradePowerup.h"
#include "progression/UpgradeTowerLevel.h"
#include "progression/UpgradeTowerPopup.h"
#include "progression/UpgradeWall.h"
#include "services/AdContainer.h"
#include "services/AdPointer.h"
#include "services/AdRewardPopup.h"
#include "services/AdRewardPopupFixed.h"
#include "services/AmmoRefill.h"
#include "services/CellInApp.h"
#include "services/DailyDay.h"
#include "services/DailyRewardPopup.h"
#include "services/PurchaseDialog.h"
#include "services/Purchaser.h"
#include "services/RatePopup.h"
#include "services/VideoOverlay.h"
#include "towers/Bullet.h"
#include "towers/MuzzleFlash.h"
#include "towers/Tower.h"
#include "towers/Worker.h"
#include "towers/WorkerAnimation.h"
#include "towers/WorkerPose.h"
#include "towers/WorkerSpawner.h"
#include "ui/AudioSettingsToggle.h"
#include "ui/ButtonSoundPlayer.h"
#include "ui/ButtonStartWave.h"
#include "ui/CheckSound.h"
#include "ui/CloseAnimation.h"
#include "ui/FontChanger.h"
#include "ui/InfoPopup.h"
#include "ui/MenuSettings.h"
#include "ui/NotchSupport.h"
#include "ui/PauseMenu.h"
#include "ui/PopupTurns.h"
#include "ui/SaveNoticePanel.h"
#include "ui/SoundMuter.h"
#include "ui/Translator.h"
#include "ui/Tutorial.h"
#include "ui/TutorialArrow.h"
#include "ui/WallHealth.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace qm {
namespace {

// A small component with one member for each kind of table entry: plain values, links to an object
// and to a component, lists of both, a template, a list that is copied but not read, and a counter
// that is left out.
class Listed : public ComponentOf<Listed> {
public:
    Listed() = default;
    // The base part is copied as usual, the rest through the table. Members not named here first
    // take their own initialisers, then CopyFields overwrites the listed ones, which is why the
    // counter is 0 in a copy.
    Listed(const Listed& other) : ComponentOf(other) { CopyFields(*this, other); }

    // A template over the visitor, so this one list serves the scene reader, the copy and the
    // visitors further down. A new member left out of it is neither read from content nor carried
    // into a copy.
    template <typename V>
    static void Fields(V& v) {
        v.Value("speed", &Listed::speed);
        v.Value("tint", &Listed::tint);
        v.Link("target", &Listed::target);
        v.Link("label", &Listed::label);
        v.Link("points", &Listed::points);
        v.Link("labels", &Listed::labels);
        v.Template("prefab", &Listed::prefab);
        // Takes no name, as content cannot set it: a "steps" field in a scene is refused like a
        // misspelt one.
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
        // The reader is given the links as well, because a reference may name an object that has
        // not been built yet.
        RegisterFieldReader<Listed>(registry, links, "Listed");
        // Adds the label and ignores its fields, which is enough for a target that links can point
        // at.
        registry.Register("Label", [](SceneObject& o, const nlohmann::ordered_json&) { o.AddComponent<Label>(); });
    }
    void Load(const char* text) {
        Build(text);
        // Has to come after Build: object A refers to B, which stands later in the text, so names
        // can be resolved only once the whole scene exists.
        links.Finish();
    }
};

TEST(FieldTable, TheTableReadsContentAndTheDefaultsStay) {
    Scene s;
    // "B" is used both for an object link and for a label link; the type of the member decides
    // whether the object or its Label is stored. "prefab" is looked up among the templates, not
    // among the objects.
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
    // Three ways to be refused: a misspelt name, a member the table only copies, and a member it
    // does not list.
    for (const char* field : {R"("sped": 5)", R"("steps": [1])", R"("counter": 1)"}) {
        Scene s;
        const std::string text = std::string(R"({"objects": [ {"name": "A", "components": [ {"type": "Listed", )") +
                                 field + "} ]} ]}";
        // The error may come while building or while finishing the links, so the whole Load is
        // inside the check.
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
    // Points at the template that is about to be instantiated, so the reference lies inside the
    // copied tree. The check below asks just that the copy's reference is set.
    original.target.Reset(t);
    const Listed& copy = *world.Instantiate(*t)->GetComponent<Listed>();
    EXPECT_EQ(copy.speed, 7);
    EXPECT_EQ(copy.tint, original.tint);
    EXPECT_EQ(copy.steps, (std::vector<int>{1, 2, 4})) << "copied, though not read from content";
    EXPECT_EQ(copy.counter, 0) << "not listed: starts afresh";
    EXPECT_TRUE(copy.target) << "a reference is copied as the instantiation maps it";
}

// Every component of the game scene, through its table: each field it lists is set off its default on
// a template, and the copy Instantiate makes (Clone) must hold the same values.
template <typename V>
struct IsHandle : std::false_type {};
// Names the component type inside a handle, so that Marker can create a component of that type to
// point at.
template <typename X>
struct IsHandle<Handle<X>> : std::true_type {
    using Target = X;
};
template <typename V>
struct IsList : std::false_type {};
template <typename E>
struct IsList<std::vector<E>> : std::true_type {};
// Fixed-size arrays count as lists too. They cannot grow, so they differ from their default only
// through their elements.
template <typename E, size_t N>
struct IsList<std::array<E, N>> : std::true_type {};

/// Moves a value off what it holds; counts the values it does not know how to move.
struct Marker {
    // Decides whether the elements of a list are moved one by one. For other element types a
    // change of the list's length has to do. A record qualifies through a table of its own.
    template <typename V>
    static constexpr bool Knows() {
        return std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string> ||
               std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Color> ||
               std::is_same_v<V, Sprite> || std::is_same_v<V, ObjectRef> || IsHandle<V>::value ||
               requires(Marker& m) { V::Fields(m); };
    }

    explicit Marker(SceneObject& on) : target(on) {}

    SceneObject& target;  // a template object: what references point at, where targets are added
    int unknown = 0;
    std::string unknownTypes;
    size_t abstractTargets = 0;
    // Collects the types instead of failing at once, so a single message can name them all for a
    // component.
    template <typename V>
    void Unknown() {
        ++unknown;
        unknownTypes += std::string(" ") + typeid(V).name();
    }

    // The first matching branch wins, so the order matters. A bool is also an arithmetic type and
    // has to come first: true + 3 converts back to true and would not have moved. The types with a
    // branch of their own stand before the general ones for records and shared pointers.
    template <typename V>
    void Mark(V& v) {
        if constexpr (std::is_same_v<V, bool>) {
            v = !v;
        } else if constexpr (std::is_enum_v<V>) {
            // The result need not be a named value; it is only copied and compared.
            v = static_cast<V>(static_cast<int>(v) + 1);
        } else if constexpr (std::is_arithmetic_v<V>) {
            v = static_cast<V>(v + 3);
        } else if constexpr (std::is_same_v<V, std::string>) {
            v += "~";
        } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) {
            v.x += 1;
            v.y -= 2;
        } else if constexpr (std::is_same_v<V, Color>) {
            // Each channel changes in its own way, so white becomes (0.6, 0.25, 0, 0.5) and
            // transparent black becomes (0.1, 0, 1, 0). A copy that swaps channels or drops one
            // would be noticed.
            v = Color{v.r * 0.5f + 0.1f, v.g * 0.25f, 1 - v.b, v.a * 0.5f};
        } else if constexpr (std::is_same_v<V, LayerMask>) {
            v = LayerMask::Of(7);
        } else if constexpr (std::is_same_v<V, Sprite>) {
            v.size.x += 1;
            v.image += "~";
        } else if constexpr (std::is_same_v<V, ObjectRef>) {
            // Points at the separate target object, so the reference differs from an empty
            // default.
            v.Reset(&target);
        } else if constexpr (IsHandle<V>::value) {
            using X = typename IsHandle<V>::Target;
            // Where the handle's type can be built, a component of that type is added to the
            // target and pointed at. An abstract one cannot be, so it is counted and later allowed
            // to be equal to its default.
            if constexpr (std::is_abstract_v<X>)
                ++abstractTargets;  // a base no test object can be made of: both sides stay empty
            else
                v.Reset(target.AddComponent<X>());
        } else if constexpr (IsList<V>::value) {
            // A longer list differs already; its elements are moved too where the test knows them.
            if constexpr (!requires { v.emplace_back(); })
                ;  // a fixed-size array
            else if constexpr (std::is_default_constructible_v<typename V::value_type>)
                v.emplace_back();
            else if (!v.empty())
                v.push_back(v.front());
            else
                Unknown<V>();
            // Runs after the list has grown, so the added element is moved too. For a fixed-size
            // array this is the one change made.
            if constexpr (Knows<typename V::value_type>())
                for (auto& e : v) Mark(e);
        } else if constexpr (requires { V::Fields(*this); }) {
            Within(v);
        } else if constexpr (requires { typename V::element_type; }) {
            using X = std::remove_const_t<typename V::element_type>;
            // A shared pointer is moved by giving it a new object, since pointers are compared by
            // address. The const is stripped because the object has to be created first.
            if constexpr (std::is_default_constructible_v<X>) v = std::make_shared<X>();
            else Unknown<V>();
        } else {
            Unknown<V>();
        }
    }

    // As a table visitor: `object` is the record or component being marked.
    void* object = nullptr;
    template <typename M, typename C>
    void Value(const char*, M C::* m) { Mark(static_cast<C*>(object)->*m); }
    template <typename M, typename C, typename Set>
    void Value(const char*, M C::* m, Set) { Mark(static_cast<C*>(object)->*m); }
    template <typename Get, typename Set>
    void Property(const char*, Get, Set) {}  // set through the object's own setter: see the tests above
    // Takes the first listed choice that differs from the present value, so the member keeps a
    // value that has a name in the table. It returns at once; going on would compare against the
    // new value and could switch back.
    template <typename M, typename C, typename Choices>
    void Enum(const char*, M C::* m, const Choices& choices) {
        M& v = static_cast<C*>(object)->*m;
        for (const auto& [name, value] : choices)
            if (value != v) {
                v = value;
                return;
            }
    }
    template <typename M, typename C>
    void Link(const char*, M C::* m) { Mark(static_cast<C*>(object)->*m); }
    template <typename M, typename C>
    void Template(const char*, M C::* m) { Mark(static_cast<C*>(object)->*m); }
    // A nested record is walked through its own table, while the comparison further down counts it
    // as a single field.
    template <typename M, typename C>
    void Group(const char*, M C::* m) { Within(static_cast<C*>(object)->*m); }
    template <typename M, typename C>
    void Panel(M C::* m, PanelAnimation) { Mark(static_cast<C*>(object)->*m); }
    template <typename M, typename C>
    void Copied(M C::* m) { Mark(static_cast<C*>(object)->*m); }
    // The table's conditions on its values are not applied: moved values need not make sense
    // together, they just have to survive the copy.
    template <typename Check>
    void Require(Check, const char*) {}

    // Remembers the outer object and puts it back, as records nest. Without that, the outer fields
    // listed after a group would be looked up in the inner record.
    template <typename R>
    void Within(R& record) {
        void* outer = object;
        object = &record;
        R::Fields(*this);
        object = outer;
    }
};

/// Compares what a table lists in two objects of its type.
template <typename T>
struct Comparer {
    const T& a;
    const T& b;
    // Names of the fields that differ. Members listed without a name appear under a label in
    // brackets.
    std::vector<std::string> differ;
    // Counts fields reached through a member pointer, equal or not, so that checked less differ
    // gives the number of equal ones.
    size_t checked = 0;

    // Handles and object references are the same only if they point at the same object; one that
    // looks alike does not count. Lists need equal length and equal elements. A record with a
    // table is compared through that table, before the test for ==, so it needs no operator of its
    // own.
    template <typename V>
    static bool Same(const V& x, const V& y) {
        if constexpr (std::is_same_v<V, Sprite>)
            return x.kind == y.kind && x.image == y.image && x.size == y.size && x.color == y.color;
        else if constexpr (IsHandle<V>::value || std::is_same_v<V, ObjectRef>)
            return x.Get() == y.Get();
        else if constexpr (IsList<V>::value)
            return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const auto& p, const auto& q) { return Same(p, q); });
        else if constexpr (requires(Comparer<V>& c) { V::Fields(c); }) {
            // A fresh comparer for the nested record: its findings stay inside it and reach the
            // outer one as a single yes or no.
            Comparer<V> inner{x, y, {}, 0};
            V::Fields(inner);
            return inner.differ.empty();
        } else if constexpr (requires { x == y; })
            return x == y;
        else
            return true;  // a list element the test cannot compare: the list's length still counts
    }
    // The other entry kinds come through here, apart from properties and conditions, so the count
    // and the comparison stay in one place.
    template <typename M, typename C>
    void Check(const char* name, M C::* m) {
        ++checked;
        if (!Same(a.*m, b.*m)) differ.push_back(name);
    }
    template <typename M, typename C>
    void Value(const char* name, M C::* m) { Check(name, m); }
    template <typename M, typename C, typename Set>
    void Value(const char* name, M C::* m, Set) { Check(name, m); }
    // Compared through the getter and left out of the count: Marker does not move properties, so
    // one still at its default must not be taken for a field it failed to move.
    template <typename Get, typename Set>
    void Property(const char* name, Get get, Set) {
        if (!((a.*get)() == (b.*get)())) differ.push_back(name);
    }
    template <typename M, typename C, typename Choices>
    void Enum(const char* name, M C::* m, const Choices&) { Check(name, m); }
    template <typename M, typename C>
    void Link(const char* name, M C::* m) { Check(name, m); }
    template <typename M, typename C>
    void Template(const char* name, M C::* m) { Check(name, m); }
    template <typename M, typename C>
    void Group(const char* name, M C::* m) { Check(name, m); }
    template <typename M, typename C>
    void Panel(M C::* m, PanelAnimation) { Check("(panel animator)", m); }
    template <typename M, typename C>
    void Copied(M C::* m) { Check("(copied)", m); }
    template <typename Check>
    void Require(Check, const char*) {}
};

// Works in two steps. The listed fields are first moved off their defaults and compared with a
// fresh object, then the moved object is cloned and compared with the clone. The first step gives
// the second its meaning: a field still at its default would look kept even if the copy had
// dropped it.
template <typename T>
void ExpectTheCopyKeepsTheTable(const char* type) {
    // A type whose table cannot be walked by Marker compiles to an empty function here and reports
    // nothing.
    if constexpr (requires(Marker& m) { T::Fields(m); }) {
        World world;
        SceneObject* t = world.CreateTemplate("T");
        // A second object takes the components created for handles, so they do not pile up on the
        // object that owns the component under test.
        SceneObject* target = world.CreateTemplate("Target");
        T& original = *t->AddComponent<T>();
        Marker marker(*target);
        marker.Within(original);
        EXPECT_EQ(marker.unknown, 0) << type << ": listed fields the test cannot move off their defaults:" << marker.unknownTypes;
        const T fresh;
        Comparer<T> moved{original, fresh, {}, 0};
        T::Fields(moved);
        // The left side is the number of fields still at their default. With 12 fields checked and
        // 11 different, one is left, which is accepted only if a handle to an abstract type was
        // counted.
        EXPECT_LE(moved.checked - moved.differ.size(), marker.abstractTargets)
            << type << ": every listed field but references to abstract bases is off its default";
        // Clones the component alone, without an instantiation around it, so the references are
        // expected to point at the same objects as before. The clone belongs to this pointer, not
        // to the world.
        std::unique_ptr<Component> clone = original.Clone();
        // Clone returns the base type; the cast back relies on a component cloning itself as its
        // own type.
        Comparer<T> kept{original, static_cast<const T&>(*clone), {}, 0};
        T::Fields(kept);
        std::string lost;
        for (const std::string& name : kept.differ) lost += " " + name;
        EXPECT_TRUE(kept.differ.empty()) << type << ": the copy lost" << lost;
    }
}

// Carries types as a template argument and holds no data; CheckEveryCopy deduces the pack from it.
template <typename... T>
struct TypeList {};
// All but EnemySpawner, whose copy takes only its pool recipe and its cap (a scene has one spawner).
using GameComponents = TypeList<AdContainer, AdPointer, AdRewardPopup, AdRewardPopupFixed, AmmoRefill, AudioSettingsToggle,
                              AudioSource, BoxCollider2D, Building, BuildingSlot, Bullet, Button,
                              ButtonSoundPlayer, ButtonStartWave, Camera, CameraPanZoom, Canvas, CellInApp,
                              CheckSound, CircleCollider2D, CloseAnimation, ClosePopup, DailyDay, DailyRewardPopup,
                              Dropdown, EnemyBig, EnemyBigAttack, EnemyBoss, EnemyBossAttack, EnemyCrawl,
                              EnemyDeath, EnemyNormal, ExpandBarricade, ExpandTowers, FontChanger,
                              Game, GameEvents, GridLayoutGroup, Image, InfoBuildingProgressBar, InfoPopup,
                              Label, MenuSettings, MuzzleFlash, NotchSupport, NukeExplosion, ObjectPooler,
                              ParticleEffect, PathAgent, PathGrid, PauseMenu, PolygonCollider2D, Popup,
                              PopupBuilding, PopupStack, PopupTurns, PowerupCell, PowerupDetail, PowerupIdle,
                              Powerups, PowerupsIdle, PurchaseDialog, Purchaser, QuestCell, QuestMenu,
                              RatePopup, SaveNoticePanel, SoundMuter, SpriteRenderer, Toggle, Tower,
                              Translator, Tutorial, TutorialArrow, UIRect, UpgradeMenu, UpgradePopup,
                              UpgradePowerup, UpgradeTowerLevel, UpgradeTowerPopup, UpgradeWall, VerticalLayoutGroup, VideoOverlay,
                              WallDamageAnimation, WallExtend, WallHealth, WaveSetter, Worker, WorkerAnimation,
                              WorkerPose, WorkerSpawner, ZombiePose>;

// Both lines expand over the pack: the first notes the type names, the second runs the check on
// one type after another. The names are returned so that the caller can tell how many were
// covered.
template <typename... T>
std::vector<std::string> CheckEveryCopy(TypeList<T...>) {
    std::vector<std::string> names;
    (names.push_back(typeid(T).name()), ...);
    (ExpectTheCopyKeepsTheTable<T>(typeid(T).name()), ...);
    return names;
}

TEST(FieldTable, EveryGameComponentsCopyKeepsWhatItsTableLists) {
    // The exact number guards against a component slipping out of the list; it has to be changed
    // together with the list.
    EXPECT_EQ(CheckEveryCopy(GameComponents{}).size(), 92u);
}

TEST(FieldTable, EveryGameComponentRefusesAnUnknownField) {
    ComponentRegistry all;
    {
        // Registers the readers here just to learn their type names. None of them is run from this
        // registry, so the world and the links they were given may end with the block.
        World world;
        SceneContent content(all);
        SceneLinks links(world, content);
        SceneActions actions;
        ReaderContext context{all, links, actions};
        GameScene::RegisterReaders(context);
    }
    const std::vector<std::string> types = all.Types();
    // The 92 listed above and the EnemySpawner make 93; recipes can add more, hence a lower limit.
    EXPECT_GE(types.size(), 93u) << "every table-read component and the recipes";
    for (const std::string& type : types) {
        // A new scene for each type, with the readers registered again on its own links, so that a
        // failed build leaves nothing behind for the next one.
        test::LinkedScene s;
        SceneActions actions;
        ReaderContext context{s.registry, s.links, actions};
        GameScene::RegisterReaders(context);
        const std::string text = R"({"objects": [ {"name": "A", "components": [ {"type": ")" + type +
                                 R"(", "sped": 5} ]} ]})";
        try {
            // Builds without finishing the links: the unknown field has to be refused while the
            // component is being read.
            s.Build(text.c_str());
            ADD_FAILURE() << type << " took an unknown field";
        } catch (const ContentError& e) {
            // The message has to name the field. A ContentError for another reason, such as a
            // condition on the component's values, does not pass.
            EXPECT_NE(std::string(e.what()).find(R"(unknown fields "sped")"), std::string::npos) << type << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace qm
