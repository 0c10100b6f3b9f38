/*
 * Checks the UI layer from the bottom up: rectangle layout, the mapping between window and canvas,
 * partly filled images, draw order with hit testing, and then the interactive controls. A UIScene
 * supplies a world with a 720 x 1280 canvas; tests hang elements on it, tap them, and read back
 * rectangles, hits, states and reported changes. Canvas coordinates grow upwards from the
 * lower-left corner, while screen coordinates grow downwards from the top-left. Closing or
 * switching something off shows at once, but destroyed objects are looked up only after a world
 * Step.
 */
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Label.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/UIDrawOrder.h"
#include "engine/UIFixture.h"
#include "engine/UIRaycaster.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::UIScene;

// The tolerance suits points in the unit square. For canvas values it is far stricter: near 200
// neighbouring floats lie about 1.5e-5 apart, so there the check is in effect exact.
void ExpectPoint(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

// Allows a thousandth of a unit, since world rectangles are built up through anchors, pivots and
// scales. The four checks are non-fatal, so one run reports each side that is off, labelled with
// the case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The size is the span between the anchors plus sizeDelta, and the pivot lands at anchoredPosition
// from the point that lies at the pivot's fraction of that span. For the strip along the top, the
// width is 400 + 0 and the height 0 + 80; the pivot is at (300, 800 - 10), so the lower-left
// corner is (300 - 200, 790 - 80) = (100, 710).
TEST(UIRect, AnchorsPivotAndSizeGiveTheCanvasRect) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // The parent spans (100, 200) to (500, 800); its centre is (300, 500).
    const Case cases[] = {
        {"pinned to the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {250, 475, 100, 50}},
        {"pinned to the top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 40}, {440, 740, 50, 40}},
        {"stretched, inset all round", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60}, {120, 230, 360, 540}},
        {"stretched along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 80}, {100, 710, 400, 80}},
        {"stretched, moved by its lower-left",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 20},
         {-20, -40},
         {110, 220, 380, 560}},
        {"stretched to the lower half", {0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so no parent or child is left over from the case before.
        UIScene ui;
        SceneObject* parent = ui.Element("Parent", {100, 200, 400, 600});
        SceneObject* child = ui.world.CreateObject("Child", parent);
        auto* r = child->AddComponent<UIRect>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->sizeDelta = c.sizeDelta;
        ExpectRect(r->WorldRect(), c.expected, c.name);
        // Size is compared exactly and in local units. It equals the world size here only because
        // nothing in this tree is scaled.
        EXPECT_EQ(r->Size(), c.expected.size()) << c.name;
    }
}

// A child whose direct parent has no UIRect is laid out against the nearest one further up, here
// the canvas. The lookup of the canvas must pass over the plain object in the same way.
TEST(UIRect, CanvasSpansTheReferenceResolutionAndPlainObjectsArePassedOver) {
    UIScene ui;
    SceneObject* group = ui.world.CreateObject("Group", ui.canvasObject);  // no rect of its own
    SceneObject* full = ui.world.CreateObject("Full", group);
    auto* r = full->AddComponent<UIRect>();
    r->FillParent();
    ExpectRect(r->WorldRect(), {0, 0, 720, 1280}, "full canvas");
    EXPECT_EQ(r->canvas(), ui.canvas);
}

// Scale multiplies down the hierarchy, and each object shrinks about its own pivot. At scale 1 the
// panel spans (160, 440) to (560, 840), so the badge, pinned by its upper-right corner, hangs from
// (560, 840).
TEST(UIRect, ScalesAboutThePivotDownTheTree) {
    UIScene ui;
    SceneObject* panel = ui.world.CreateObject("Panel", ui.canvasObject);
    auto* pr = panel->AddComponent<UIRect>();
    pr->sizeDelta = {400, 400};  // centred on (360, 640)
    SceneObject* badge = ui.world.CreateObject("Badge", panel);
    auto* br = badge->AddComponent<UIRect>();
    br->anchorMin = br->anchorMax = br->pivot = {1, 1};
    br->sizeDelta = {100, 100};
    ExpectRect(br->WorldRect(), {460, 740, 100, 100}, "unscaled");

    panel->SetLocalScale({0.5f, 0.5f, 1});  // a popup half way through its opening
    ExpectRect(pr->WorldRect(), {260, 540, 200, 200}, "panel about its centre");
    // At half scale the panel's corner moves to (460, 740). The badge keeps hanging from it at
    // half its size: 460 - 50 = 410 and 740 - 50 = 690.
    ExpectRect(br->WorldRect(), {410, 690, 50, 50}, "badge with its panel");

    badge->SetLocalScale({-1, 1, 1});  // mirrored about its own pivot, the panel's corner
    // The mirrored badge now runs rightwards from x = 460 to 510. The rectangle still has a
    // positive width and starts at its lower edge, so code that tests points against it needs no
    // special case for negative scale.
    ExpectRect(br->WorldRect(), {460, 690, 50, 50}, "mirrored badge");
}

// Both setters must reach their goal by changing only the offset and sizeDelta. If they moved the
// anchors instead, the box would no longer stretch with its parent.
TEST(UIRect, SetWorldPositionAndSetSizeKeepAnchors) {
    UIScene ui;
    SceneObject* panel = ui.Element("Panel", {100, 100, 400, 400});
    panel->SetLocalScale({2, 2, 1});
    SceneObject* box = ui.world.CreateObject("Box", panel);
    auto* r = box->AddComponent<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0};
    r->pivot = {0.5f, 0};
    // The anchors already span the parent's 400 units across, so a width of 300 has to be kept as
    // a sizeDelta of -100. The anchors meet vertically, so there the delta is the height itself.
    r->SetSize({300, 50});
    EXPECT_EQ(r->Size(), (Vec2{300, 50}));
    EXPECT_EQ(r->anchorMax, (Vec2{1, 0})) << "the anchors stay";

    // The target is a world position below a parent scaled by 2, so the setter has to undo that
    // scale before it stores the offset.
    r->SetWorldPosition({500, 700});
    EXPECT_NEAR(r->WorldPivot().x, 500, 1e-3f);
    EXPECT_NEAR(r->WorldPivot().y, 700, 1e-3f);

    // The stretched box follows when its parent grows.
    panel->GetComponent<UIRect>()->sizeDelta = {600, 400};
    // The parent's width is now 600, and 600 - 100 gives 500. The height does not depend on the
    // parent and stays at 50.
    EXPECT_EQ(r->Size(), (Vec2{500, 50}));
}

// The scale is the smaller of width / 720 and height / 1280, so the whole reference area fits, and
// the other axis gains canvas units. For 480 x 1000 the ratios are 0.667 and 0.781; the scale is
// 0.667 and the canvas becomes 720 x 1500.
TEST(Letterbox, TheCanvasKeepsItsScaleAndGrowsToCoverAnyWindow) {
    struct Case {
        Vec2 window;
        float scale;
        Vec2 canvas;  // in canvas units: the reference grown along the window's longer side
    };
    const Case cases[] = {
        {{720, 1280}, 1, {720, 1280}},
        {{1440, 2560}, 2, {720, 1280}},
        {{1920, 1080}, 1080.0f / 1280, {1920 * 1280.0f / 1080, 1280}},  // landscape: wider
        {{480, 1000}, 480.0f / 720, {720, 1000 * 720.0f / 480}},          // narrow: taller
        {{720, 2000}, 1, {720, 2000}},
        {{0, 0}, 1.0f / 1280, {1280, 1280}},  // minimised: finite
    };
    for (const Case& c : cases) {
        const Letterbox box(c.window);
        const std::string what = std::to_string(c.window.x) + " x " + std::to_string(c.window.y);
        EXPECT_NEAR(box.scale(), c.scale, 1e-5f) << what;
        EXPECT_NEAR(box.canvasSize().x, c.canvas.x, 1e-2f) << what;
        EXPECT_NEAR(box.canvasSize().y, c.canvas.y, 1e-2f) << what;
        // A window without area counts as 1 x 1, the same lower limit the expected scale of 1 /
        // 1280 rests on.
        const Vec2 screen{std::max(c.window.x, 1.0f), std::max(c.window.y, 1.0f)};
        ExpectRect(box.viewport(), {0, 0, screen.x, screen.y}, what);
        // The canvas' corners are the window's: no bars.
        const Vec2 topLeft = box.CanvasToScreen(Vec2{0, box.canvasSize().y});
        // The canvas origin is at the bottom and the screen origin at the top, so canvas y = 0 has
        // to map to the full screen height.
        const Vec2 bottomRight = box.CanvasToScreen(Vec2{box.canvasSize().x, 0});
        EXPECT_NEAR(topLeft.x, 0, 1e-3f) << what;
        EXPECT_NEAR(topLeft.y, 0, 1e-3f) << what;
        EXPECT_NEAR(bottomRight.x, screen.x, 1e-2f) << what;
        EXPECT_NEAR(bottomRight.y, screen.y, 1e-2f) << what;
        // The two mappings must undo each other, or a press would land beside the element drawn
        // under it.
        const Vec2 back = box.ScreenToCanvas(box.CanvasToScreen(Vec2{123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-2f) << what;
        EXPECT_NEAR(back.y, 456, 1e-2f) << what;
        // With a scale of zero this division would give infinity or NaN, which would then spread
        // through later hit tests.
        EXPECT_TRUE(std::isfinite(box.ScreenToCanvas({5, 5}).x)) << what;
    }
    const Letterbox wide({1920, 1080});
    EXPECT_TRUE(wide.InViewport({10, 540})) << "the window's left edge is on the canvas";
    const Vec2 centre = wide.ScreenToCanvas({960, 540});
    EXPECT_NEAR(centre.x, wide.canvasSize().x / 2, 1e-3f);
    EXPECT_NEAR(centre.y, 640, 1e-3f);
    const Rect onScreen = wide.CanvasToScreen(Rect{0, 1180, wide.canvasSize().x, 100});  // a top bar across the canvas
    // The bar's top edge at canvas y = 1280 becomes screen y = 0, so the flip must swap the
    // rectangle's edges as well as move them. Its height is 100 * 0.84375 = 84.375 pixels.
    ExpectRect(onScreen, {0, 0, 1920, 100 * wide.scale()}, "top bar on screen");
}

// Shoelace area of a polygon.
float Area(const std::vector<Vec2>& p) {
    // Twice the signed area: its sign depends on the winding, and the absolute value at the end
    // drops it, so clockwise and anticlockwise fills compare alike. An empty polygon gives 0.
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last corner back to the first; without that edge the sum would not
        // describe a closed outline.
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// NaN needs its own care, because every ordered comparison with it is false and a plain clamp
// would let it through. It has to end as an empty fill.
TEST(Image, FillAmountIsLimitedToZeroToOne) {
    Image image;
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
    for (auto [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << given;
    }
}

// Points are fractions of the image, with (0, 0) at the lower left. For the radial cases, three
// quarters clockwise from the right passes the bottom, the left and the top, which leaves just the
// upper-right quadrant open: (0.8, 0.8) is out and (0.2, 0.8) is in.
TEST(Image, FillCoversTheRightPart) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 point;
        bool covered;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, Image::kOriginLeft, true, 0.3f, {0.2f, 0.5f}, true},
        {FillMethod::Horizontal, Image::kOriginLeft, true, 0.3f, {0.4f, 0.5f}, false},
        {FillMethod::Horizontal, Image::kOriginRight, true, 0.3f, {0.8f, 0.5f}, true},
        {FillMethod::Horizontal, Image::kOriginRight, true, 0.3f, {0.2f, 0.5f}, false},
        {FillMethod::Vertical, Image::kOriginBottom, true, 0.5f, {0.5f, 0.4f}, true},
        {FillMethod::Vertical, Image::kOriginTop, true, 0.5f, {0.5f, 0.4f}, false},
        {FillMethod::Horizontal, Image::kOriginLeft, true, 0, {0, 0.5f}, false},
        // Radial from the top, clockwise: a quarter is the upper-right quadrant.
        {FillMethod::Radial360, Image::kRadialTop, true, 0.25f, {0.8f, 0.8f}, true},
        {FillMethod::Radial360, Image::kRadialTop, true, 0.25f, {0.2f, 0.8f}, false},
        {FillMethod::Radial360, Image::kRadialTop, true, 0.25f, {0.8f, 0.2f}, false},
        {FillMethod::Radial360, Image::kRadialTop, false, 0.25f, {0.2f, 0.8f}, true},
        {FillMethod::Radial360, Image::kRadialBottom, true, 0.5f, {0.2f, 0.5f}, true},
        {FillMethod::Radial360, Image::kRadialBottom, true, 0.5f, {0.8f, 0.5f}, false},
        {FillMethod::Radial360, Image::kRadialRight, true, 0.75f, {0.8f, 0.8f}, false},
        {FillMethod::Radial360, Image::kRadialRight, true, 0.75f, {0.2f, 0.8f}, true},
    };
    for (const Case& c : cases) {
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        EXPECT_EQ(image.FillCovers(c.point), c.covered)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount
            << " at (" << c.point.x << ", " << c.point.y << ")";
    }
}

// The polygon is a fan: the centre first, then the point where the sweep starts, each image corner
// it passes, and the point where it ends. A caller may therefore draw it as triangles around the
// first point.
TEST(Image, RadialFillPolygonSweepsFromTheOriginAndCoversItsShare) {
    Image image;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = Image::kRadialTop;
    image.SetFillAmount(0.25f);
    const std::vector<Vec2> quarter = image.FillPolygon();
    ASSERT_EQ(quarter.size(), 4u);
    ExpectPoint(quarter[0], {0.5f, 0.5f}, "the fan's centre");
    ExpectPoint(quarter[1], {0.5f, 1}, "starts at the top");
    ExpectPoint(quarter[2], {1, 1}, "passes the upper-right corner");
    ExpectPoint(quarter[3], {1, 0.5f}, "ends at the right");

    // At multiples of 45 degrees the covered area is exactly the fill amount.
    for (bool clockwise : {true, false}) {
        image.fillClockwise = clockwise;
        for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f, 1.0f}) {
            image.SetFillAmount(amount);
            // Equality holds only at these steps, because the amount is a share of the angle and
            // not of the area. One eighth gives a triangle of 0.5 * 0.5 / 2 = 0.125, but one
            // twelfth, 30 degrees, would cover about 0.072 instead of 0.083.
            EXPECT_NEAR(Area(image.FillPolygon()), amount, 1e-5f) << amount << " clockwise " << clockwise;
        }
    }
    image.SetFillAmount(0);
    // An empty fill gives no points at all, rather than a flat polygon without area.
    EXPECT_TRUE(image.FillPolygon().empty());

    UIScene ui;
    Image* bar = ui.Panel("Bar", {100, 100, 200, 20});
    bar->SetFillAmount(0.5f);
    // The same outline in canvas units. The bar starts at x = 100 and is 200 wide, so half of it
    // ends at x = 200; points 0 and 2 are opposite corners.
    const std::vector<Vec2> onCanvas = bar->FillPolygonOnCanvas();
    ASSERT_EQ(onCanvas.size(), 4u);
    ExpectPoint(onCanvas[0], {100, 100}, "bar start");
    ExpectPoint(onCanvas[2], {200, 120}, "a half-filled bar ends half way");
}

// Graphics are listed from back to front: canvases by sorting order, equal orders by hierarchy,
// and within a canvas each parent before its children. Hit testing reads that order from the other
// end, so what is drawn last is hit first.
TEST(UIDrawOrder, CanvasesBySortingOrderThenHierarchy) {
    UIScene ui;  // "Canvas", order 0
    SceneObject* popupCanvas = ui.world.CreateObject("Popups");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject* hudCanvas = ui.world.CreateObject("Hud");  // order 0, after "Canvas" in the hierarchy
    hudCanvas->AddComponent<Canvas>();

    Image* back = ui.Panel("Back", {0, 0, 400, 400});
    Image* front = ui.Panel("Front", {100, 100, 400, 400});
    Image* child = ui.Panel("Child", {0, 0, 50, 50}, &back->gameObject());  // drawn over its parent
    Image* hud = ui.Panel("Hud", {0, 0, 50, 50}, hudCanvas);
    Image* popup = ui.Panel("Popup", {150, 150, 100, 100}, popupCanvas);

    SceneObject* list = ui.Element("List", {0, 0, 10, 10}, &back->gameObject());
    auto* listCanvas = list->AddComponent<Canvas>();
    // A nested canvas takes its own place in the order only with this flag. With order 3 the row
    // leaves its parent's canvas and is drawn after the Hud, yet before the popups at 5.
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = 3;
    Image* listRow = list->AddComponent<Image>();

    EXPECT_EQ(UIDrawOrder::Graphics(ui.world),
              (std::vector<UIGraphic*>{back, child, front, hud, listRow, popup}));

    // The point is inside Popup (150 to 250), Front (100 to 500) and Back (0 to 400). Child, Hud
    // and the list row end at 50 or below and so are missing from the result.
    EXPECT_EQ(UIRaycaster::RaycastAll(ui.world, {200, 200}), (std::vector<UIGraphic*>{popup, front, back}));
    // From here the topmost hit is removed step by step in three different ways: an inactive
    // canvas object, a graphic that declines presses, and a disabled component. Each must let the
    // press through to the next graphic below.
    popupCanvas->SetActive(false);
    EXPECT_EQ(UIRaycaster::Raycast(ui.world, {200, 200}), front);
    front->raycastTarget = false;
    EXPECT_EQ(UIRaycaster::Raycast(ui.world, {200, 200}), back);
    back->SetEnabled(false);
    EXPECT_EQ(UIRaycaster::Raycast(ui.world, {200, 200}), nullptr);
    EXPECT_FALSE(UIRaycaster::IsPointerOverUI(ui.world, {200, 200}));

    Label* caption = ui.Element("Caption", {150, 150, 100, 100})->AddComponent<Label>("Start");
    EXPECT_FALSE(UIRaycaster::IsPointerOverUI(ui.world, {200, 200})) << "labels do not take presses";
    caption->raycastTarget = true;
    EXPECT_EQ(UIRaycaster::Raycast(ui.world, {200, 200}), caption);
}

// GoogleTest builds a new fixture object for each test, so every control starts in its own scene
// and world.
class Controls : public ::testing::Test {
protected:
    UIScene ui;
};

TEST_F(Controls, ToggleFlipsOnClickShowsItsMarkAndReportsChanges) {
    Image* box = ui.Panel("Sound", {100, 100, 80, 80});
    SceneObject* mark = ui.Element("Checkmark", {10, 10, 60, 60}, &box->gameObject());
    // The toggle is added after its mark exists and is never handed it, so it has to find the
    // child by itself and hide it straight away.
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(mark->activeSelf()) << "off at first";

    ui.TapOn(box->gameObject());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    ui.TapOn(box->gameObject());
    EXPECT_FALSE(mark->activeSelf());
    // This turns the toggle on silently, and the following tap is ignored. That is why the list of
    // changes ends with the two taps before.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetInteractable(false);
    ui.TapOn(box->gameObject());
    EXPECT_TRUE(toggle->isOn()) << "not interactable";
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Controls, ToggleGroupKeepsOneOn) {
    auto* group = ui.canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        Image* box = ui.Panel("T" + std::to_string(i), {100.0f * i, 0, 80, 80});
        auto* t = box->gameObject().AddComponent<Toggle>();
        // Joining the group happens while the toggle is off, so it neither switches another member
        // nor reports a change.
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    ui.TapOn(toggles[2]->gameObject());
    // The old member reports off before the new one reports on, so a listener never sees two
    // members on during the change.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    ui.TapOn(toggles[2]->gameObject());
    EXPECT_TRUE(toggles[2]->isOn()) << "the only one on cannot be switched off by itself";
    group->allowSwitchOff = true;
    ui.TapOn(toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());

    // Destroyed members leave the group without harm.
    ui.world.Destroy(&toggles[1]->gameObject());
    ui.world.Step(0.1f, 0.1f);
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{toggles[0], toggles[2]}));
    // Allowing all to be off does not allow two to be on: switching on the second member still
    // switches off the first.
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
}

// Follows one dropdown through opening, choosing, dismissing and direct changes of its value. The
// listener must hear only real changes, which is why the list of choices grows just twice.
TEST_F(Controls, DropdownOpensRowsChoosesAndCloses) {
    Image* box = ui.Panel("Languages", {200, 800, 300, 60});
    Label* caption = ui.Element("Label", {0, 0, 300, 60}, &box->gameObject())->AddComponent<Label>();
    auto* dropdown = box->gameObject().AddComponent<Dropdown>();
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    dropdown->AddOptions(
        {DropdownOption{"English", "flag_en"}, {"Deutsch", "flag_de"}, {"Русский", "flag_ru"}});
    EXPECT_EQ(caption->text(), "English");

    ui.TapOn(box->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    const auto rows = dropdown->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->name, "Item 1: Deutsch");
    EXPECT_EQ(rows[2]->Find("Label")->GetComponent<Label>()->text(), "Русский");
    EXPECT_EQ(rows[2]->Find("Image")->GetComponent<Image>()->sprite, "flag_ru");
    const Rect first = rows[0]->GetComponent<UIRect>()->WorldRect();
    // Rows take the size of the box and stack downwards from its lower edge: 800 - 60 = 740, then
    // 680 and 620.
    ExpectRect(first, {200, 740, 300, 60}, "first row right under the box");

    // The list draws over a panel made after the dropdown.
    Image* later = ui.Panel("Later", {0, 0, 720, 780});
    // The later panel reaches up to y = 780 and covers all the rows. The list must therefore sort
    // above its canvas instead of relying on the hierarchy.
    EXPECT_EQ(UIRaycaster::Raycast(ui.world, rows[2]->GetComponent<UIRect>()->WorldRect().center()),
              rows[2]->GetComponent<Image>());

    ui.TapOn(*rows[2]);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Русский");
    EXPECT_EQ(chosen, std::vector<int>{2});
    // This is the centre of the third row, 620 + 30 = 650. No Step is called between closing and
    // this check, so a closed list must stop taking presses at once.
    EXPECT_EQ(UIRaycaster::Raycast(ui.world, {350, 650}), later) << "the closed list takes no presses";

    // A tap outside the open list closes it without a change.
    ui.TapOn(box->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    ui.Tap({600, 1200});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{2});
    ui.world.Step(0.1f, 0.1f);
    EXPECT_EQ(ui.world.FindByPath("Canvas/Languages/Dropdown List"), nullptr) << "gone after the step";
    EXPECT_EQ(ui.world.FindByPath("Canvas/Blocker"), nullptr);

    // Values are limited to the options there are: 9 becomes 2, which is already chosen and so
    // reports nothing, while -3 becomes 0 and is reported.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->value(), 2) << "already the last option";
    dropdown->SetValue(-3);
    EXPECT_EQ(dropdown->value(), 0);
    // Clearing empties the caption but reports no change, so the 0 in the list below comes from
    // the call before.
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text(), "");
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

// Two rows of 60 need 120 units, but only 40 are free below the box. The list therefore starts at
// the box's upper edge, 40 + 60 = 100.
TEST_F(Controls, DropdownNearTheBottomOpensUpwardsAndClosesWhenHidden) {
    Image* box = ui.Panel("Box", {200, 40, 300, 60});
    auto* dropdown = box->gameObject().AddComponent<Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"a", "b"});
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    ExpectRect(dropdown->list()->GetComponent<UIRect>()->WorldRect(), {200, 100, 300, 120}, "list above");
    // Hiding the box must close the list too; otherwise the blocker, which lies outside the box,
    // would keep swallowing presses across the canvas.
    box->gameObject().SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(UIRaycaster::IsPointerOverUI(ui.world, {600, 1200})) << "the blocker went with the list";
}

// Plain settings such as the size are copied, but listeners and group membership are not. A copied
// handler could refer to objects that belong to the original, and a copied group would take in
// members nobody added.
TEST_F(Controls, CopiesOfTemplatesCarryNoHandlersOrGroups) {
    SceneObject* row = ui.world.CreateTemplate("Row");
    auto* r = row->AddComponent<UIRect>();
    r->sizeDelta = {300, 40};
    row->AddComponent<Image>();
    int clicks = 0;
    row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto* group = ui.canvasObject->AddComponent<ToggleGroup>();
    auto* toggle = row->AddComponent<Toggle>();
    toggle->SetGroup(group);

    SceneObject* copy = ui.world.Instantiate(*row, ui.canvasObject);
    EXPECT_EQ(copy->GetComponent<UIRect>()->sizeDelta, (Vec2{300, 40}));
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.ListenerCount(), 0u);
    EXPECT_EQ(copy->GetComponent<Toggle>()->group(), nullptr);
    ui.TapOn(*copy);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace qm
