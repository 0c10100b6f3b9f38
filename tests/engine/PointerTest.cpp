/*
 * Checks how presses, moves and releases given to the pointer router reach buttons and other
 * handlers, in the UI and in the world behind it. The test handlers append a line to one shared
 * list for the events they log, so a test compares the complete sequence, including what must not
 * arrive. The list has to be cleared before each test and between the stages of a long one.
 * Positions are written in canvas units and turned into screen positions by the scene fixture.
 */
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/PointerHandler.h"
#include "engine/UIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using test::UIScene;

// Lives outside the components because some tests free the handlers while events are still being
// delivered; the log has to outlast them.
std::vector<std::string> events;

// Logs every pointer event it receives as "name.Kind".
class Probe : public ComponentOf<Probe>, public PointerHandler {
public:
    // The flag is the answer to ReceivesPointerUnderUI: whether a world handler wants to hear of
    // presses that the UI takes.
    explicit Probe(std::string label = "probe", bool underUI = false)
        : label_(std::move(label)), underUI_(underUI) {}
    void OnPointerDown(const PointerEvent& e) override { Log("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Log("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Log("Click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Log("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override { Log("Drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Log("EndDrag", e); }
    bool ReceivesPointerUnderUI() const override { return underUI_; }

    // Keeps whole events for tests that check positions and deltas. It goes with the component, so
    // it can be read only while the object lives.
    std::vector<PointerEvent> received;

private:
    void Log(const char* kind, const PointerEvent& e) {
        // The suffix follows the event's own flag, not the kind of handler, so a world handler can
        // log it too.
        events.push_back(label_ + "." + kind + (e.overUI ? "(overUI)" : ""));
        received.push_back(e);
    }
    std::string label_;
    bool underUI_;
};

class Pointer : public ::testing::Test {
protected:
    // The list is shared by all tests in the process, while the scene below is made anew for each
    // one.
    void SetUp() override { events.clear(); }
    UIScene ui;
};

using Events = std::vector<std::string>;

TEST_F(Pointer, ButtonClicksOnlyOnPressAndReleaseOverItWhileInteractable) {
    // The rectangle is x, y, width, height: the button covers x 100 to 300 and y 100 to 200.
    Image* image = ui.Panel("Start", {100, 100, 200, 100});
    ui.Element("Label", {0, 0, 200, 100}, &image->gameObject())->AddComponent<Label>("START WAVE");
    auto* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ui.Tap({200, 150});  // on the label: labels pass presses to the button below
    EXPECT_EQ(clicks, 1);

    ui.router.Press(ui.At({200, 150}));
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    ui.router.Move(ui.At({205, 152}));  // a jitter below the drag threshold
    ui.router.Release(ui.At({205, 152}));
    EXPECT_EQ(clicks, 2) << "small movement is still a click";
    EXPECT_EQ(image->tint, button->normalColor);

    ui.router.Press(ui.At({200, 150}));
    // The press is taken by the button, but a click also needs the release over it.
    ui.router.Release(ui.At({600, 1000}));
    EXPECT_EQ(clicks, 2) << "released elsewhere";
    Image* neighbour = ui.Panel("Neighbour", {300, 100, 100, 100});
    ui.router.Press(ui.At({296, 150}));
    ui.router.Release(ui.At({304, 150}));  // too short for a drag, but over the neighbour
    EXPECT_EQ(clicks, 2) << "released over another element";
    EXPECT_FALSE(button->isPressed());
    // Removing the element that took the release must not bring the earlier press back.
    neighbour->gameObject().SetActive(false);
    EXPECT_FALSE(button->isPressed());

    ui.router.Press(ui.At({600, 1000}));
    ui.router.Release(ui.At({200, 150}));
    EXPECT_EQ(clicks, 2) << "pressed elsewhere";

    ui.router.Press(ui.At({150, 150}));
    // Press and release are both over the button here, so the 100 units of movement are all that
    // rules out the click.
    ui.router.Move(ui.At({250, 150}));  // a drag, ending over the button
    ui.router.Release(ui.At({250, 150}));
    EXPECT_EQ(clicks, 2) << "a drag is not a click";

    button->SetInteractable(false);
    EXPECT_EQ(image->tint, button->disabledColor);
    ui.Tap({200, 150});
    EXPECT_EQ(clicks, 2) << "not interactable";

    button->SetInteractable(true);
    ui.router.Press(ui.At({200, 150}));
    // Being interactable counts at the release as well as at the press: a button switched off in
    // between must not fire.
    button->SetInteractable(false);  // switched off while held down
    ui.router.Release(ui.At({200, 150}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Pointer, UIFirstThenTheWorldTargetUnderThePointer) {
    SceneObject* tower = ui.WorldThing("Tower", {0, 0, 720, 600});
    tower->AddComponent<Probe>("tower");
    Image* hud = ui.Panel("Hud", {0, 500, 720, 200});  // covers the top of the tower's area
    hud->gameObject().AddComponent<Probe>("hud");

    // The panel covers y 500 to 700 and the tower 0 to 600, so both lie under y = 550 and the UI
    // wins. At y = 300 only the tower is left.
    ui.Tap({360, 550});
    EXPECT_EQ(events, (Events{"hud.Down(overUI)", "hud.Up(overUI)", "hud.Click(overUI)"}));

    events.clear();
    ui.Tap({360, 300});
    EXPECT_EQ(events, (Events{"tower.Down", "tower.Up", "tower.Click"}));
    EXPECT_EQ(ui.router.pressTarget(), nullptr) << "the press is over";

    // A panel without a handler still shields the world; a label does not.
    events.clear();
    ui.Panel("Backdrop", {0, 0, 720, 200});
    ui.Element("Caption", {0, 200, 720, 100})->AddComponent<Label>("Wave 3");
    // Two taps but one set of tower events below: the tap at y = 100 ends at the panel, the one at
    // y = 250 goes through the label.
    ui.Tap({360, 100});
    ui.Tap({360, 250});
    EXPECT_EQ(events, (Events{"tower.Down", "tower.Up", "tower.Click"}));

    // Inactive and disabled handlers take nothing; the press then falls to the next handler up.
    events.clear();
    SceneObject* slot = ui.WorldThing("Slot", {600, 300, 100, 100});
    SceneObject* marker = ui.world.CreateObject("Marker", slot);
    // Gives the marker a hit area but no handler, so a press on it has to climb to its parent, the
    // slot.
    ui.colliders.emplace_back(ObjectRef(marker), Rect{600, 300, 100, 100});
    auto* slotProbe = slot->AddComponent<Probe>("slot");
    ui.Tap({650, 350});
    slotProbe->SetEnabled(false);
    ui.Tap({650, 350});
    slot->SetActive(false);
    ui.Tap({650, 350});
    // Three taps leave only two sequences: one of the taps after the slot's handler is switched
    // off reaches no handler at all.
    EXPECT_EQ(events, (Events{"slot.Down", "slot.Up", "slot.Click", "tower.Down", "tower.Up", "tower.Click"}))
        << "the marker's press bubbles to its slot; then the tower below takes it";
}

TEST_F(Pointer, WorldHandlersMayAskForPressesUnderTheUI) {
    SceneObject* building = ui.WorldThing("Building", {0, 0, 720, 600});
    building->AddComponent<Probe>("building", true);
    Image* hud = ui.Panel("Hud", {0, 500, 720, 200});
    hud->gameObject().AddComponent<Probe>("hud");

    ui.router.Press(ui.At({360, 550}));
    // One move of 250 units crosses the drag threshold, which sends BeginDrag and the first Drag
    // together. It also leaves the panel, so from here on the events lack the overUI mark.
    ui.router.Move(ui.At({360, 300}));
    ui.router.Release(ui.At({360, 300}));
    // At each stage the UI handler is told before the building. On release, Up comes before
    // EndDrag, and the drag rules out a click for both.
    EXPECT_EQ(events, (Events{"hud.Down(overUI)", "building.Down(overUI)", "hud.BeginDrag",
                              "building.BeginDrag", "hud.Drag", "building.Drag", "hud.Up", "building.Up",
                              "hud.EndDrag", "building.EndDrag"}))
        << "the UI keeps the press; the building learns of it and of its release, never a click";
}

TEST_F(Pointer, DragGoesToThePressTargetWithPositionsAndDeltas) {
    ui.router.letterbox = Letterbox({1440, 2560});  // two pixels a canvas unit
    SceneObject* tower = ui.WorldThing("Tower", {100, 100, 100, 100});
    auto* probe = tower->AddComponent<Probe>("tower");
    // Makes one world unit 100 canvas units, so the last position (400, 900) becomes (4, 9) in the
    // world.
    ui.router.screenToWorld = [&](Vec2 screen) {
        return ui.router.letterbox.ScreenToCanvas(screen) / 100.0f;
    };

    ui.router.Press(ui.At({150, 150}));
    ui.router.Move(ui.At({155, 150}));  // within the threshold: nothing yet
    ui.router.Move(ui.At({170, 150}));
    ui.router.Move(ui.At({400, 900}));  // far outside the tower: it keeps the drag
    ui.router.Release(ui.At({400, 900}));
    EXPECT_EQ(events, (Events{"tower.Down", "tower.BeginDrag", "tower.Drag", "tower.Drag", "tower.Up",
                              "tower.EndDrag"}));
    // Guards the indexes below: 0 is Down, 1 BeginDrag, 2 and 3 the two drags, 4 Up and 5 EndDrag.
    ASSERT_EQ(probe->received.size(), 6u);
    const PointerEvent& first = probe->received[2];
    EXPECT_TRUE(first.dragging);
    EXPECT_EQ(first.canvasPosition, (Vec2{170, 150}));
    // The move to 155 sent no event but still counts as the last position: 170 - 155 = 15, or 30
    // pixels at two pixels a unit.
    EXPECT_EQ(first.canvasDelta, (Vec2{15, 0})) << "from the last move";
    EXPECT_EQ(first.screenDelta, (Vec2{30, 0}));
    EXPECT_EQ(first.pressCanvasPosition, (Vec2{150, 150}));
    const PointerEvent& second = probe->received[3];
    EXPECT_NEAR(second.worldPosition.x, 4, 1e-5f);
    EXPECT_NEAR(second.worldPosition.y, 9, 1e-5f);
    // From 170 to 400 is 230 canvas units, which is 2.3 world units.
    EXPECT_NEAR(second.worldDelta.x, 2.3f, 1e-5f);
    EXPECT_EQ(second.target, tower);
    EXPECT_FALSE(ui.router.isPressed());
}

TEST_F(Pointer, AWideWindowPressesTheRightElement) {
    ui.router.letterbox = Letterbox({1920, 1080});
    Image* corner = ui.Panel("Corner", {620, 1180, 100, 100});  // the reference canvas' top-right corner
    corner->gameObject().AddComponent<Probe>("corner");
    const Letterbox& box = ui.router.letterbox;
    const Vec2 cornerOnScreen = box.CanvasToScreen(Vec2{670, 1230});
    EXPECT_NEAR(cornerOnScreen.x, 670 * box.scale(), 1e-3f) << "the canvas starts at the window's left edge";
    ui.router.Tap(cornerOnScreen);
    // The panel ends at x = 720, so 740 is just past it and must add nothing to the log.
    ui.router.Tap(box.CanvasToScreen(Vec2{740, 1230}));  // beside it
    EXPECT_EQ(events, (Events{"corner.Down(overUI)", "corner.Up(overUI)", "corner.Click(overUI)"}));
    // The tap point is the middle of the element: 620 + 50 and 1180 + 50 give the (670, 1230) used
    // above.
    EXPECT_EQ(ui.router.TapPointOf(corner->gameObject()), cornerOnScreen);
}

// Destroys objects, loads scenes and starts presses from inside its handlers.
class Rude : public ComponentOf<Rude>, public PointerHandler {
public:
    // Each value acts in one handler only, so a test provokes a single kind of trouble at a time.
    enum class Act { DestroySelfOnDown, LoadSceneOnClick, PressAgainOnUp };
    Rude(Act a, PointerRouter* r) : act(a), router(r) {}
    void OnPointerDown(const PointerEvent&) override {
        events.push_back("rude.Down");
        // Marks the object only; it is freed at the end of a step, so the handler can still return
        // normally.
        if (act == Act::DestroySelfOnDown) world().Destroy(&gameObject());
    }
    void OnPointerUp(const PointerEvent& e) override {
        events.push_back("rude.Up");
        if (act == Act::PressAgainOnUp && !again) {
            // Set before the nested press and never reset. Without it each later release would
            // start yet another press and the test could not end it.
            again = true;
            router->Press(e.screenPosition);
        }
    }
    void OnPointerClick(const PointerEvent&) override {
        // Logged before the scene loads, because no member may be touched once the component is
        // freed.
        events.push_back("rude.Click");
        if (act == Act::LoadSceneOnClick) world().LoadScene("Next", nullptr);  // frees this component at once
    }
    Act act;
    PointerRouter* router;
    bool again = false;
};

TEST_F(Pointer, HandlersMayDestroyOrReenterSafely) {
    SceneObject* a = ui.WorldThing("A", {0, 0, 100, 100});
    a->AddComponent<Rude>(Rude::Act::DestroySelfOnDown, &ui.router);
    // Sits behind Rude on the same object. Its Down is never logged, which shows that the rest of
    // the handlers are skipped once the object is marked.
    a->AddComponent<Probe>("a");
    ui.router.Press(ui.At({50, 50}));
    ui.world.Step(0.1f, 0.1f);  // the object goes at the end of the step, mid-press
    ui.router.Move(ui.At({90, 90}));
    ui.router.Release(ui.At({90, 90}));
    // The later move and release find the pressed object gone and are dropped.
    EXPECT_EQ(events, (Events{"rude.Down"})) << "nothing reaches an object marked for destruction";

    events.clear();
    SceneObject* b = ui.WorldThing("B", {200, 0, 100, 100});
    b->AddComponent<Rude>(Rude::Act::PressAgainOnUp, &ui.router);
    ui.Tap({250, 50});
    // The outer release must not clear the press that its own Up handler began.
    EXPECT_TRUE(ui.router.isPressed()) << "the press started in a handler stands";
    ui.router.Release(ui.At({250, 50}));
    EXPECT_EQ(events, (Events{"rude.Down", "rude.Up", "rude.Down", "rude.Click", "rude.Up", "rude.Click"}))
        << "the new press begins inside the release; the click of the old one follows";

    events.clear();
    SceneObject* c = ui.WorldThing("C", {400, 0, 100, 100});
    c->AddComponent<Rude>(Rude::Act::LoadSceneOnClick, &ui.router);
    c->AddComponent<Probe>("c");
    ui.Tap({450, 50});
    // Handlers on one object are called in the order they were added. The second one gets no Click
    // because it was freed during the first one's.
    EXPECT_EQ(events, (Events{"rude.Down", "c.Down", "rude.Up", "c.Up", "rude.Click"}))
        << "the scene went with the first click handler";
    EXPECT_EQ(ui.world.FindByName("C"), nullptr);
}

TEST_F(Pointer, CancelEndsThePressWithoutAClick) {
    SceneObject* t = ui.WorldThing("T", {0, 0, 100, 100});
    t->AddComponent<Probe>("t");
    ui.router.Press(ui.At({50, 50}));
    ui.router.Press(ui.At({60, 60}));  // a second press without a release: the first is cancelled
    ui.router.Cancel();
    // A cancelled press still sends Up, so a handler can undo what its Down began, but it sends no
    // Click.
    EXPECT_EQ(events, (Events{"t.Down", "t.Up", "t.Down", "t.Up"}));
    EXPECT_FALSE(ui.router.isPressed());
}

}  // namespace
}  // namespace qm
