/*
 * Checks the 2D physics queries: what a point, circle or ray touches in a World, in which order
 * hits come back, and where a collider's outline lies after its object is moved, turned or scaled.
 * Objects are built in a World local to the test and queried through the static Physics2D calls,
 * or the colliders are asked directly. Where a query returns a list, the whole list is compared,
 * so the order of hits is tested as well as their presence. Layer names are the exception to this
 * isolation: they are defined through static LayerMask calls that take no World.
 */
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/LayerMask.h"
#include "engine/Physics2D.h"
#include "engine/PolygonCollider2D.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Keeps the order of the hits, so one comparison checks both who was hit and in what order.
// Colliders on one object give the same name twice; a test that must tell them apart compares
// pointers.
std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (const Collider2D* c : hits) out.push_back(c->gameObject().name);
    return out;
}

// Compares each axis on its own within 1e-4, since rotation and scale leave rounding errors. The
// label tells which case failed when this runs in a loop.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The 2 by 2 box is centred on its object, so it reaches 1 unit to each side of the position. The
// numbers expected in the tests below rest on this.
SceneObject* Box(World& world, const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject* o = world.CreateObject(name, parent);
    o->SetPosition(position);
    o->AddComponent<BoxCollider2D>(Vec2{2, 2});
    return o;
}

// Depth decides first, and the smaller z is nearer: Front at -1, then everything at 0, then Back
// at 2. At equal depth the hierarchy is walked parent before child and the result is reversed:
// Field, SlotA, SlotB, Marker, Overlay comes back as Overlay, Marker, SlotB, SlotA, Field.
TEST(Physics2DTest, PointHitsComeNearestFirstThenLaterInHierarchyFirst) {
    World world;
    SceneObject* field = Box(world, "Field", {0, 0, 0});
    Box(world, "SlotA", {0, 0, 0}, field);
    SceneObject* slotB = Box(world, "SlotB", {0, 0, 0}, field);
    Box(world, "Marker", {0, 0, 0}, slotB);
    Box(world, "Overlay", {0, 0, 0});
    Box(world, "Front", {0.5f, 0, -1});
    Box(world, "Back", {0, 0.5f, 2});
    // The object stays at the origin and only the shape moves. It covers x 9.5 to 10.5, so 10.4
    // hits and 10.6 misses below, and the queries near the origin don't see it.
    world.CreateObject("Far")->AddComponent<BoxCollider2D>(Vec2{1, 1})->offset = {10, 0};

    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {0.2f, 0.2f})),
              (std::vector<std::string>{"Front", "Overlay", "Marker", "SlotB", "SlotA", "Field", "Back"}));
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0.2f, 0.2f})->gameObject().name, "Front");

    // Reordering siblings changes the order at once.
    slotB->SetSiblingIndex(0);
    // Marker moves along with its parent: the walk is now Field, SlotB, Marker, SlotA, Overlay,
    // and reversed it puts SlotA before Marker. The complement of an empty mask selects every
    // layer, so the mask removes no hit here.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {0.2f, 0.2f}, ~LayerMask::Nothing())),
              (std::vector<std::string>{"Front", "Overlay", "SlotA", "Marker", "SlotB", "Field", "Back"}));
    EXPECT_EQ(Physics2D::OverlapPoint(world, {10.4f, 0.4f})->gameObject().name, "Far")
        << "offset moves the shape";
    EXPECT_EQ(Physics2D::OverlapPoint(world, {10.6f, 0}), nullptr);
}

TEST(Physics2DTest, TwoCollidersOnOneObjectKeepTheirOrder) {
    World world;
    SceneObject* o = world.CreateObject("Tower");
    auto* footprint = o->AddComponent<BoxCollider2D>(Vec2{1, 1});
    auto* range = o->AddComponent<CircleCollider2D>(3.0f);
    // Within one object the colliders come in the order they were added, not reversed as between
    // objects. Both carry the name Tower, hence the comparison of pointers.
    EXPECT_EQ(Physics2D::OverlapPointAll(world, {0.1f, 0}), (std::vector<Collider2D*>{footprint, range}));
}

TEST(Physics2DTest, OnlyEnabledCollidersOnActiveLiveObjectsCount) {
    World world;
    SceneObject* hidden = Box(world, "Hidden", {0, 0, 0});
    SceneObject* disabled = Box(world, "Disabled", {0, 0, 0});
    SceneObject* dying = Box(world, "Dying", {0, 0, 0});
    SceneObject* parent = world.CreateObject("Parent");
    Box(world, "Child", {0, 0, 0}, parent);
    Box(world, "Live", {0, 0, 0});

    hidden->SetActive(false);
    disabled->GetComponent<Collider2D>()->SetEnabled(false);
    // Destroy only marks the object here; it has not been stepped away yet when the query below
    // runs, and still it must not be found.
    world.Destroy(dying);
    parent->SetActive(false);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {0, 0})), (std::vector<std::string>{"Live"}))
        << "an object marked for destruction is out at once";

    // Lets the marked object go before the others are switched back on, so the next query shows
    // that four return and Dying does not.
    world.Step(0.1f, 0.1f);
    parent->SetActive(true);
    hidden->SetActive(true);
    disabled->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {0, 0})),
              (std::vector<std::string>{"Live", "Child", "Disabled", "Hidden"}));

    SceneObject* tmpl = world.CreateTemplate("Building");
    tmpl->AddComponent<CircleCollider2D>(1.0f);
    // The four are Hidden, Disabled, Child and Live. Parent has no collider, and the template's
    // circle would make it five if templates counted.
    EXPECT_EQ(Physics2D::Colliders(world).size(), 4u) << "templates take no part";
    // A copy of the template does take part, and it carries the template's name. Its circle spans
    // x 19 to 21, so the point at 20.5 lies inside.
    world.Instantiate(*tmpl)->SetPosition(Vec3{20, 0, 0});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {20.5f, 0})), (std::vector<std::string>{"Building"}));
}

TEST(Physics2DTest, LayerMasksSelectLayersByName) {
    // An assertion that stops the test, because the masks further down mean nothing if the name
    // was not defined.
    ASSERT_TRUE(LayerMask::DefineLayer(8, "MouseEvents"));
    EXPECT_EQ(LayerMask::NameToLayer("MouseEvents"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // An unknown name gives -1 and an unused index gives an empty string; neither lookup fails. A
    // caller has to test for -1 before using the result as a layer.
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_FALSE(LayerMask::DefineLayer(9, "MouseEvents")) << "a name belongs to one layer";
    // Layer n is bit n of the mask, so 31 is the highest index a 32-bit mask can hold.
    EXPECT_FALSE(LayerMask::DefineLayer(32, "Beyond"));
    // Each name adds one bit: layers 8 and 5 give 256 + 32 = 288.
    EXPECT_EQ(LayerMask::GetMask({"MouseEvents", "UI"}).value, (1u << 8) | (1u << 5));
    // An unknown name adds no bit; its -1 must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), LayerMask::Nothing());

    World world;
    SceneObject* building = Box(world, "Building", {0, 0, 0});
    // Only Building leaves the default layer. Ground keeps it, so the mask and its complement
    // split the two objects between them.
    building->layer = LayerMask::NameToLayer("MouseEvents");
    Box(world, "Ground", {0, 0, 0});
    const LayerMask mouse = LayerMask::GetMask({"MouseEvents"});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {0, 0}, mouse)),
              (std::vector<std::string>{"Building"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {0, 0}, ~mouse)), (std::vector<std::string>{"Ground"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll(world, {0, 0}, LayerMask::Nothing()).empty());
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(world, {0, 0})),
              (std::vector<std::string>{"Ground", "Building"}));
}

// The closest point lies on the outline even when the query point is inside the shape; an inside
// point is not returned as it stands. A point on the outline counts as inside.
TEST(Physics2DTest, ClosestOutlinePointInsideAndOutside) {
    World world;
    auto* box = world.CreateObject("Box")->AddComponent<BoxCollider2D>(Vec2{4, 2});  // x -2..2, y -1..1
    SceneObject* ring = world.CreateObject("Ring");
    ring->SetPosition(Vec3{10, 0, 0});
    auto* circle = ring->AddComponent<CircleCollider2D>(2.0f);
    // An L: the square 0..4 with the quarter x > 2, y > 2 cut out.
    SceneObject* ell = world.CreateObject("Ell");
    ell->SetPosition(Vec3{20, 0, 0});
    auto* poly = ell->AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});

    struct Case {
        const char* what;
        const Collider2D* collider;
        Vec2 point;
        bool inside;
        Vec2 nearest;
    };
    // Each row is picked so that one edge or corner is clearly nearest. From (0.5, 0.8) the box's
    // top is 0.2 away and its right side 1.5. The centre of a circle has no nearest direction, so
    // the +x side is the agreed answer: 10 + 2 = 12. In the notch, (23.5, 2.5) is 0.5 above the
    // foot but 1.5 from the upright, while (21.8, 1.9) inside the L is nearest to the inner corner
    // itself.
    const Case cases[] = {
        {"box, outside to the right", box, {5, 0.5f}, false, {2, 0.5f}},
        {"box, outside past a corner", box, {3, 3}, false, {2, 1}},
        {"box, inside near the top", box, {0.5f, 0.8f}, true, {0.5f, 1}},
        {"box, inside near the left", box, {-1.8f, 0}, true, {-2, 0}},
        {"box, on the outline", box, {2, 0}, true, {2, 0}},
        {"circle, outside", circle, {14, 0}, false, {12, 0}},
        {"circle, inside", circle, {10, -1}, true, {10, -2}},
        {"circle, at the centre", circle, {10, 0}, true, {12, 0}},
        {"ell, in the notch (outside)", poly, {23.5f, 2.5f}, false, {23.5f, 2}},
        {"ell, in the notch near its corner", poly, {22.6f, 2.5f}, false, {22.6f, 2}},
        {"ell, inside the foot", poly, {23.5f, 0.4f}, true, {23.5f, 0}},
        {"ell, inside near the inner corner", poly, {21.8f, 1.9f}, true, {22, 2}},
        {"ell, outside below", poly, {21, -3}, false, {21, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside) << c.what;
        ExpectNear(Physics2D::ClosestPoint(*c.collider, c.point), c.nearest, c.what);
    }
}

TEST(Physics2DTest, BoxFollowsRotationAndNegativeScaleOfItsObjectAndParents) {
    World world;
    SceneObject* o = world.CreateObject("Wall");
    o->SetPosition(Vec3{5, 5, 0});
    o->SetLocalRotation(90);
    o->SetLocalScale({-2, 1, 1});
    auto* box = o->AddComponent<BoxCollider2D>(Vec2{2, 1}, Vec2{0.5f, 0});
    // Local x spans -0.5..1.5, scaled by -2 to -3..1, turned to the y axis: y 2..6; x 4.5..5.5.
    const Collider2D::Bounds b = box->WorldBounds();
    // The negative scale swaps the ends of the box, yet min must still be the smaller corner on
    // both axes.
    ExpectNear(b.min, {4.5f, 2}, "min");
    ExpectNear(b.max, {5.5f, 6}, "max");
    EXPECT_TRUE(box->OverlapPoint({5.4f, 2.1f}));
    EXPECT_TRUE(box->OverlapPoint({4.6f, 5.9f}));
    EXPECT_FALSE(box->OverlapPoint({5.6f, 4}));
    EXPECT_FALSE(box->OverlapPoint({5, 6.2f}));
    // A point straight to the right keeps its y and is pulled back to the side at 5.5.
    ExpectNear(box->ClosestPoint({8, 3}), {5.5f, 3}, "closest from the right");

    // A mirrored, rotated parent carries its child's box with it.
    SceneObject* base = world.CreateObject("Base");
    base->SetPosition(Vec3{-10, 0, 0});
    base->SetLocalRotation(45);
    base->SetLocalScale({-1, 1, 1});
    SceneObject* piece = world.CreateObject("Piece", base);
    piece->SetLocalPosition({2, 0, 0});
    auto* pieceBox = piece->AddComponent<BoxCollider2D>(Vec2{1, 1});
    // Gets the expected centre from the parent's transform rather than from the collider. The
    // mirror takes local 2 to -2, and the 45 degree turn and the move put it near (-11.41, -1.41).
    const Vec2 centre = base->TransformPoint({2, 0});
    EXPECT_TRUE(pieceBox->OverlapPoint(centre));
    EXPECT_EQ(Physics2D::OverlapPoint(world, centre), pieceBox);
    // Half the side of the unit box: mirroring changes the sign of the scale but not the size. By
    // the same measure, the point 0.8 off the centre below is outside.
    EXPECT_NEAR(Vec2::Distance(pieceBox->ClosestPoint(centre), centre), 0.5f, 1e-4f);
    EXPECT_FALSE(pieceBox->OverlapPoint(base->TransformPoint({2, 0.8f})));
}

// Compares two ways to the same points: the collider's world polygon and TransformPoint applied to
// each local corner. They must agree for any chain of parents, however long.
TEST(Physics2DTest, WorldShapeAgreesWithTheTransformThroughDeepChains) {
    World world;
    SceneObject* parent = nullptr;
    SceneObject* last = nullptr;
    for (int level = 0; level < 20; ++level) {  // deeper than the placement's inline chain
        last = world.CreateObject("L" + std::to_string(level), parent);
        last->SetLocalPosition({0.3f * static_cast<float>(level % 3), -0.2f, 0});
        // The levels vary on purpose: every fourth has no rotation, every fifth is mirrored, and x
        // and y scale differently. A placement that handled only plain moves or even scales would
        // drift from the transform.
        last->SetLocalRotation(level % 4 == 0 ? 0.0f : 17.0f * static_cast<float>(level));
        last->SetLocalScale({level % 5 == 0 ? -1.1f : 1.02f, 0.97f, 1});
        parent = last;
    }
    const std::vector<Vec2> local{{0, 0}, {1, 0}, {1, 2}, {-1, 1}};
    auto* poly = last->AddComponent<PolygonCollider2D>(local);
    poly->offset = {0.5f, -0.25f};
    const std::vector<Vec2> worldPoints = poly->WorldPolygon();
    // Stops the test on a wrong size, because the loop indexes both lists by the same i.
    ASSERT_EQ(worldPoints.size(), local.size());
    for (size_t i = 0; i < local.size(); ++i)
        ExpectNear(worldPoints[i], last->TransformPoint(local[i] + poly->offset), "corner");
}

// A circle stays a circle under uneven scale. The factors are compared by size without sign, so -3
// beats 1 and the radius is 3. The offset does keep the sign and moves the centre from 1 to -3.
TEST(Physics2DTest, CircleScalesByItsLargerFactor) {
    World world;
    SceneObject* o = world.CreateObject("Range");
    o->SetLocalScale({-3, 1, 1});
    auto* c = o->AddComponent<CircleCollider2D>(1.0f, Vec2{1, 0});
    ExpectNear(c->WorldCenter(), {-3, 0}, "mirrored offset");
    EXPECT_FLOAT_EQ(c->WorldRadius(), 3.0f);
    EXPECT_TRUE(c->OverlapPoint({-3, 2.9f}));
    EXPECT_FALSE(c->OverlapPoint({-3, 3.1f}));
}

TEST(Physics2DTest, RaycastFindsTheFirstHitAlongTheRay) {
    World world;
    Box(world, "Near", {5, 0, 0});
    SceneObject* far = world.CreateObject("Far");
    far->SetPosition(Vec3{10, 0, 0});
    far->AddComponent<CircleCollider2D>(1.0f);
    Box(world, "Start", {0, 0, 0});

    // Starts at x = 2, between Start, which ends at 1, and Near, which begins at 4. The entry
    // point is therefore 2 units away.
    RaycastHit2D hit = Physics2D::Raycast(world, {2, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    ExpectNear(hit.point, {4, 0}, "entry point");
    ExpectNear(hit.normal, {-1, 0}, "normal faces the ray");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);

    // The direction has length 3, but distances stay in world units: Far's circle begins at x = 9,
    // so its distance is 7 and not a third of that.
    const auto all = Physics2D::RaycastAll(world, {2, 0}, {3, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->gameObject().name, "Far");
    EXPECT_NEAR(all[1].distance, 7.0f, 1e-4f);

    // Near is 2 units away, so a limit of 1.5 ends the ray short of it. A miss gives a hit that
    // tests false.
    EXPECT_FALSE(Physics2D::Raycast(world, {2, 0}, {1, 0}, 1.5f)) << "beyond the distance";
    EXPECT_FALSE(Physics2D::Raycast(world, {2, 0}, {0, 1}));
    hit = Physics2D::Raycast(world, {0.5f, 0}, {1, 0});
    EXPECT_EQ(hit.collider->gameObject().name, "Start") << "a start inside hits at once";
    EXPECT_EQ(hit.distance, 0.0f);
    // A ray of no length is a point query.
    EXPECT_EQ(Physics2D::Raycast(world, {10.5f, 0}, {0, 0}).collider->gameObject().name, "Far");
    // x = 7.5 lies in the gap between Near, which ends at 6, and Far, which begins at 9.
    EXPECT_FALSE(Physics2D::Raycast(world, {7.5f, 0}, {0, 0}));
}

TEST(Physics2DTest, OverlapCircleAllTouchesEveryKind) {
    World world;
    Box(world, "Box", {0, 0, 0});
    world.CreateObject("Circle")->AddComponent<CircleCollider2D>(1.0f)->offset = {4, 0};
    world.CreateObject("Tri")->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 4}, {2, 4}, {1, 6}});
    // The box's top at y = 1 and the triangle's base at y = 4 are both 1.5 from the centre, just
    // within the radius of 1.6. The circle is about 2.9 away. At equal depth the later object
    // comes first, as with point queries.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(world, {1, 2.5f}, 1.6f)),
              (std::vector<std::string>{"Tri", "Box"}));
    // The box is 1.2 away and the circle 0.8, yet the order is again that of the hierarchy, not of
    // the distance.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(world, {2.2f, 0}, 1.3f)),
              (std::vector<std::string>{"Circle", "Box"}));
    // The closest shape is the triangle, whose corner (2, 4) is about 1.58 away, well over the
    // radius of 0.5.
    EXPECT_TRUE(Physics2D::OverlapCircleAll(world, {2.5f, 2.5f}, 0.5f).empty());
}

}  // namespace
}  // namespace qm
