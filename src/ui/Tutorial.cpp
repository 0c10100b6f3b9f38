/*
 * Runs the guided lessons: ShowTutorial picks a step's record, finds what it points at and puts up
 * the text box and arrow; FinishStep takes them down, records the step as done and may ask the
 * game for the next one. Both work through curStep, which FinishStep sets back to zero. In
 * tutorial mode Update keeps the arrow on its target, while for the merge lesson StartMovingArrow
 * times a repeated glide between two towers. Field objects and HUD elements alike become canvas
 * points through CanvasPointOf before the arrow is placed on them.
 */
#include "ui/Tutorial.h"

#include "state/DataManager.h"
#include "state/TutorialProgress.h"
#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "battle/GameEvents.h"
#include "battle/NumberFormat.h"
#include "battle/Building.h"
#include "enemies/EnemySpawner.h"
#include "services/AnalyticsManager.h"
#include "towers/Tower.h"
#include "data/Localization.h"
#include "ui/TutorialArrow.h"

#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Letterbox.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr const char* kStartContainer = "ButtonStartContainer";
constexpr const char* kArrowDown = "TutorialArrow";

void LogAnalytics(const World& world, const std::string& name, const std::string& parameter, int step) {
    if (AnalyticsManager* a = world.Single<AnalyticsManager>()) a->LogEvent(name, parameter, step);
}

}  // namespace

// The targets "markers" and "towers" are not object names: ShowTutorial resolves them to a free
// slot and to a pair of level-one towers. Other non-empty targets are looked up by name in the
// world, so renaming such an object loses the step its arrow.
std::vector<TutorialStep> Tutorial::DefaultSteps() {
    using P = TutorialStep::Position;
    // The texts are their own translation keys, translated when shown.
    // clang-format off
    return {
        {1, "Game", P::Bottom, TrNoop("Hi leader. We need to <color=yellow>build towers</color> immediately. Tap on the markers."), "markers", false, false},
        {2, "Game", P::Bottom, TrNoop("Great. <color=yellow>Workers</color> will fill towers with <color=yellow>ammo</color>. You can see ammo in the bar below each tower."), "", true, true},
        {4, "Game", P::Bottom, TrNoop("You can <color=yellow>merge two towers</color> of same level into new and better tower."), "towers", false, false},
        {5, "Game", P::Bottom, TrNoop("Build more towers and get ready to fight - press <color=yellow>START WAVE.</color>"), kStartContainer, false, false},
        {6, "Game", P::Bottom, TrNoop("Nice job. Let's do some <color=yellow>UPGRADES</color>. Tap the armory, then buy <color=yellow>Damage</color> in the second row!"), "Crafter", false, false},
        {7, "Game", P::Bottom, TrNoop("Don't forget about the <color=yellow>Power-ups</color>. They can save your outpost."), "", false, true},
        {8, "Game", P::Bottom, TrNoop("Big zombies can crush our <color=yellow>Wall</color>. Make it stronger!"), "WallHealth", false, false},
    };
    // clang-format on
}

Tutorial* Tutorial::Running(const World& world) { return static_cast<Tutorial*>(TutorialLead::Running(world)); }

// The pointer leads into tutorialSteps and ShowTutorial keeps it in tutorialStep, so the list must
// not grow or be replaced while that pointer is in use. A step listed for another scene counts as
// not found.
const TutorialStep* Tutorial::FindStep(int step) const {
    const std::string& scene = world().sceneName();
    for (const TutorialStep& s : tutorialSteps)
        if (s.step == step && s.scene == scene) return &s;
    return nullptr;
}

void Tutorial::ShowTutorial(int step) {
    const TutorialStep* record = FindStep(step);
    if (!record || TutorialProgress::IsDone(world(), step)) return;
    // A second trigger for the step already on screen would log "begin" twice.
    if (curStep == step) return;
    // The wall's step waits for its next trigger while a lesson of the sequence is shown: over it, it
    // would hide the lesson the start control is held back for, and leave the player stuck.
    const bool inSequence =
        std::find(std::begin(TutorialProgress::kSequence), std::end(TutorialProgress::kSequence), step) !=
            std::end(TutorialProgress::kSequence);
    if (curStep > 0 && !inSequence) return;
    tutorialStep = record;
    Game* game = world().Single<Game>();
    // The idle bar has to be active before PositionContainer runs, which places the box under the
    // bar only when the bar is active in the hierarchy.
    if (step == 7 && game)
        if (SceneObject* idleBar = game->containerPowerupIdle.Get()) idleBar->SetActive(true);
    if (step == 1)
        if (AnalyticsManager* a = world().Single<AnalyticsManager>()) a->LogEvent("tutorial_begin");
    towerChecked = false;
    LogAnalytics(world(), "tutorial", "begin", step);
    // PositionContainer reads curStep to recognise steps 7 and 8, so it is set before the box is
    // placed.
    curStep = step;
    UpdateText();
    TutorialArrow* arrow = tutorialArrow.Get();
    if (arrow) arrow->gameObject().SetActive(false);
    // One step can replace another without FinishStep, so a glide still running from the merge
    // lesson is stopped here; otherwise it would go on moving the arrow under the new step.
    if (!arrowRoutine_.IsNull()) StopRoutine(arrowRoutine_);
    arrowRoutine_ = {};
    moveArrow = false;

    // A step without a target points at nothing, not at the last step's target.
    target.Reset();
    if (!record->target.empty()) {
        SceneObject* found = nullptr;
        if (record->target == "markers") {
            BuildingSlot* slot = FindEmptyBuildingSlot();
            if (slot && !slot->built) found = &slot->gameObject();
        } else if (record->target == "towers") {
            tower1.Reset();
            tower2.Reset();
            SceneObject* container = game ? game->buildingContainer.Get() : nullptr;
            // The first two level-one towers in child order are taken and later ones ignored. The
            // glide starts at tower2 and ends at tower1.
            for (SceneObject* child : container ? container->Children() : std::vector<SceneObject*>{}) {
                const Building* node = child->GetComponent<Building>();
                if (!child->GetComponent<Tower>() || !node || node->nodeLevel != 1 || node->isDeleting)
                    continue;
                if (!tower1)
                    tower1.Reset(child);
                else if (!tower2)
                    tower2.Reset(child);
            }
        } else {
            found = world().FindByName(record->target);
        }
        if (found) target.Reset(found);
        // The merge lesson leaves target empty, so its pair of towers stands in for it. With a
        // single level-one tower there is no pair: the box appears with its text, but the arrow
        // stays hidden.
        if (arrow && (target || (tower1 && tower2))) {
            arrow->gameObject().SetActive(true);
            arrow->SetTarget(record);
            if (record->target == "towers") {
                PutArrowOn(*tower2.Get());
                arrowRoutine_ = StartRoutine(StartMovingArrow());
            } else {
                moveArrow = false;
                const bool start = record->target == kStartContainer;
                PutArrowOn(*target.Get(), start ? StartControlLift(*target.Get()) : Vec2{});
            }
            arrow->ResetPointerRotation();
        }
    }
    if (SceneObject* next = buttonNext.Get()) next->SetActive(record->nextButton);
    if (SceneObject* box = tutorialContainer.Get()) box->SetActive(true);
    // Comes after the text is set and the box is active, because the placement depends on the
    // box's measured height.
    PositionContainer(record->position);
    SubscribeLanguage(true);
}

// With no step open this only hides the box and arrow. Otherwise the number is added at most once,
// because the done list is checked first; the work after that block still runs for a step already
// recorded.
void Tutorial::FinishStep() {
    HideTutorial();
    if (curStep < 1) return;
    DataManager* dm = world().Single<DataManager>();
    if (dm && !TutorialProgress::IsDone(world(), curStep)) {
        if (!dm->data.doneTutorials) dm->data.doneTutorials.emplace();
        dm->data.doneTutorials->push_back(curStep);
        LogAnalytics(world(), "tutorial", "complete", curStep);
        // Finishing step 7 for the first time leaves tutorial mode, after which Update returns
        // early and no longer moves the arrow.
        if (Game* game = world().Single<Game>(); curStep == 7 && game) {
            game->tutorialMode = false;
            SetCameraDrag(world(), true);
            if (AnalyticsManager* a = world().Single<AnalyticsManager>()) a->LogEvent("tutorial_complete");
            if (EnemySpawner* spawner = world().Single<EnemySpawner>()) spawner->SetState();
        }
    }
    // The towers are dropped because ShowTutorial takes a remembered pair as reason enough to show
    // the arrow.
    if (curStep >= 4) {
        SetCameraDrag(world(), true);
        tower1.Reset();
        tower2.Reset();
        moveArrow = false;
    }
    // Looked up while curStep still holds the number. It is zeroed before the game is asked for
    // the next step, since ShowTutorial turns away a step equal to curStep, and one outside the
    // sequence while curStep is above zero.
    const TutorialStep* record = FindStep(curStep);
    const bool autoContinue = record && record->autoContinue;
    curStep = 0;
    if (autoContinue)
        if (Game* game = world().Single<Game>()) game->CheckForNextTutorialStep(false, 2);
}

// Leaves curStep and tutorialStep alone, so hiding does not finish the step; FinishStep relies on
// this when it reads curStep after the call.
void Tutorial::HideTutorial() {
    if (SceneObject* box = tutorialContainer.Get()) box->SetActive(false);
    if (TutorialArrow* arrow = tutorialArrow.Get()) arrow->gameObject().SetActive(false);
    if (!arrowRoutine_.IsNull()) StopRoutine(arrowRoutine_);
    arrowRoutine_ = {};
    moveArrow = false;
    SubscribeLanguage(false);
}

// Picks from the first nine slots, or from all of them when the list is shorter. Besides returning
// the slot it enables it and makes it the target, so a call has lasting effects.
BuildingSlot* Tutorial::FindEmptyBuildingSlot() {
    Game* game = world().Single<Game>();
    if (!game) return nullptr;
    std::vector<BuildingSlot*> free;
    const size_t first = std::min<size_t>(9, game->buildingSlots.size());
    for (size_t i = 0; i < first; ++i)
        if (BuildingSlot* slot = game->buildingSlots[i].Get(); slot && !slot->built) free.push_back(slot);
    // Every one of the first nine built: no marker; the step still ends at five built.
    if (free.empty()) return nullptr;
    NumberFormat::Shuffle(free);
    BuildingSlot* slot = free.front();
    slot->slotEnabled = true;
    target.Reset(&slot->gameObject());
    // ShowTutorial has hidden the arrow before it calls this, so the move serves calls made while
    // the arrow is already up.
    if (TutorialArrow* arrow = tutorialArrow.Get(); arrow && arrow->gameObject().activeInHierarchy())
        PutArrowOn(slot->gameObject());
    return slot;
}

void Tutorial::PositionContainer(TutorialStep::Position position) {
    UIRect* rect = tutorialRect.Get();
    if (!rect) return;
    Canvas::ForceUpdateCanvases(world());
    // For a box pivoted at its centre, this keeps its near edge the padding away from the panel's
    // edge: at a height of 200 and a padding of 50, the offset is 150 from the bottom or -150 from
    // the top.
    float a = rect->Size().y * 0.5f + padding;
    if (position == TutorialStep::Position::Top) {
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        a = -a;
    } else {
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
    }
    rect->anchoredPosition = {rect->anchoredPosition.x, a};
    // The lessons about the HUD (the idle power-up bar, the wall panel) stand just below what they
    // talk about instead, so that the box never covers it.
    Game* game = world().Single<Game>();
    SceneObject* subject = curStep == 7 && game ? game->containerPowerupIdle.Get() : curStep == 8 ? target.Get() : nullptr;
    const UIRect* subjectRect = subject ? subject->GetComponent<UIRect>() : nullptr;
    const UIRect* panel = gameObject().GetComponent<UIRect>();
    if (subjectRect && panel && subject->activeInHierarchy()) {
        constexpr float kGap = 16;
        // With y growing upwards, a subject whose lower edge is at 900 and a box 200 high give 900
        // - 16 - 100 = 784. Taking off the panel's lower edge below turns that canvas height into
        // an offset from the bottom anchor.
        const float centre = subjectRect->WorldRect().y - kGap - rect->Size().y * 0.5f;
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->anchoredPosition = {rect->anchoredPosition.x, centre - panel->WorldRect().y};
    } else if (panel) {
        KeepBoxOffSlots(*rect, *panel);
    }
}

void Tutorial::KeepBoxOffSlots(UIRect& box, const UIRect& panel) {
    const Game* game = world().Single<Game>();
    const TutorialArrow* arrow = tutorialArrow.Get();
    const UIRect* arrowRect = arrow ? arrow->gameObject().GetComponent<UIRect>() : nullptr;
    if (!game || !arrowRect) return;
    // The slots' band on the canvas: a slot reaches about half an arrow's width aside and down, and
    // the arrow on a slot stands an arrow's height above it.
    const Vec2 reach = arrowRect->sizeDelta;
    bool any = false;
    Vec2 low{}, high{};
    for (const Handle<BuildingSlot>& slot : game->buildingSlots) {
        if (!slot || !slot->gameObject().activeInHierarchy()) continue;
        const Vec2 p = CanvasPointOf(slot->gameObject());
        low = any ? Vec2{std::min(low.x, p.x), std::min(low.y, p.y)} : p;
        high = any ? Vec2{std::max(high.x, p.x), std::max(high.y, p.y)} : p;
        any = true;
    }
    if (!any) return;
    // With an arrow of 100 by 120 and slots spanning 300 to 700 across and 400 to 600 up, the band
    // runs from 200 to 800 and from 340 to 750. The larger margin on top makes room for the arrow.
    const Rect band = Rect::FromCorners(low - Vec2{reach.x, reach.y * 0.5f}, high + Vec2{reach.x, reach.y * 1.25f});
    // PositionContainer has just changed the anchors, so the layout is brought up to date before
    // the box's rectangle is read.
    Canvas::ForceUpdateCanvases(world());
    const Rect at = box.WorldRect();
    if (!at.Overlaps(band)) return;
    // Clear of the HUD's top and bottom bars.
    constexpr float kGap = 16, kTopBar = 130, kBottomBar = 170;
    const Rect area = panel.WorldRect();
    const float canvasBottom = 0;
    const float canvasTop = Letterbox(Camera::ScreenSize(world())).canvasSize().y;
    const float h = at.height;
    float centre = 0;
    // Above is tried first. With a band from 340 to 750, a box 200 high and a canvas 1920 high,
    // 750 + 16 + 200 = 966 is under 1790, so the centre becomes 866. Below would not fit there:
    // 340 - 16 - 200 = 124 is less than 170.
    if (band.y + band.height + kGap + h <= canvasTop - kTopBar)
        centre = band.y + band.height + kGap + h * 0.5f;
    else if (band.y - kGap - h >= canvasBottom + kBottomBar)
        centre = band.y - kGap - h * 0.5f;
    else
        return;
    box.anchorMin = box.anchorMax = {0.5f, 0};
    box.anchoredPosition = {box.anchoredPosition.x, centre - area.y};
}

// Also serves as the language-change handler, so it translates anew from the record. Backslashes
// are removed after translating, which covers those in the translated text too.
void Tutorial::UpdateText() {
    if (!tutorialStep) return;
    std::string text = Tr(tutorialStep->desc);
    text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
    if (Label* label = tutorialText.Get()) label->SetText(std::move(text));
}

// Repeated calls with the same value do nothing. ShowTutorial subscribes for every step, and a
// step that directly replaces another would otherwise add a second handler.
void Tutorial::SubscribeLanguage(bool on) {
    if (on == languageSubscribed_) return;
    languageSubscribed_ = on;
    if (on)
        GameEvents::LanguageChange(world()).Add(this, [this] { UpdateText(); });
    else
        GameEvents::LanguageChange(world()).Remove(this);
}

// The handler captures this object, so it is removed on disabling even when a step is still open.
void Tutorial::OnDisable() { SubscribeLanguage(false); }

void Tutorial::Update() {
    const Game* game = world().Single<Game>();
    if (!game || !game->tutorialMode) return;
    if (moveArrow) {
        SceneObject* from = tower2.Get();
        SceneObject* to = tower1.Get();
        // At the default duration of 0.75 seconds, 0.375 elapsed gives t = 0.5, half way. Both
        // ends are projected again each frame, so the path follows camera moves. Once the time is
        // used up the arrow rests near tower1 until the next round.
        if (timeElapsed < lerpDuration && from && to) {
            const Vec2 a = CanvasPointOf(*from);
            const Vec2 b = CanvasPointOf(*to);
            const float t = timeElapsed / lerpDuration;
            if (TutorialArrow* arrow = tutorialArrow.Get())
                if (UIRect* r = arrow->gameObject().GetComponent<UIRect>())
                    r->SetWorldPosition(a + (b - a) * t);
            timeElapsed += time().deltaTime;
        }
    } else if (target && tutorialStep && tutorialStep->target != kStartContainer) {
        // A marked slot that has been built is hidden: the arrow has nothing left to point at.
        if (TutorialArrow* arrow = tutorialArrow.Get(); arrow && !target->activeInHierarchy())
            arrow->gameObject().SetActive(false);
        PutArrowOn(*target.Get());
    }
}

// Sets only the timing; Update does the moving while moveArrow is true. A round is one second on
// tower2 and then lerpDuration + 1, so 2.75 seconds by default.
Routine Tutorial::StartMovingArrow() {
    if (!tower2) {
        moveArrow = false;
        co_return;
    }
    PutArrowOn(*tower2.Get());
    co_await WaitSeconds(1);
    // Cleared before moveArrow is set, or Update would find the last round's time used up and
    // leave the arrow still.
    timeElapsed = 0;
    moveArrow = true;
    co_await WaitSeconds(lerpDuration + 1);
    // The next round replaces this one: one arrow routine at a time.
    arrowRoutine_ = StartRoutine(StartMovingArrow());
    moveArrow = false;
}

// Without a main camera a field object gives the canvas origin; UI elements need no camera.
Vec2 Tutorial::CanvasPointOf(const SceneObject& object) const {
    if (const UIRect* rect = object.GetComponent<UIRect>()) return rect->WorldRect().center();
    const Game* game = world().Single<Game>();
    const Camera* camera = game ? game->mainCamera.Get() : nullptr;
    if (!camera) return {};
    const Vec2 screen = camera->WorldToScreenPoint(object.Position2D());
    return Letterbox(Camera::ScreenSize(world())).ScreenToCanvas(screen);
}

Vec2 Tutorial::StartControlLift(const SceneObject& control) {
    // The arrow's tip is its pivot: raised by half the control's height, it rests on the top edge
    // and leaves the label readable.
    const UIRect* rect = control.GetComponent<UIRect>();
    return {0, rect ? rect->WorldRect().height * 0.5f : 0.0f};
}

// With a reach of 120, a slot 50 aside and 90 higher counts; one 70 aside does not, nor does one
// at the same height. Distances are taken after projection, so zooming can change the answer.
bool Tutorial::SlotAbove(const SceneObject& slot, float reach) const {
    const Game* game = world().Single<Game>();
    if (!game) return false;
    const Vec2 at = CanvasPointOf(slot);
    for (const Handle<BuildingSlot>& other : game->buildingSlots) {
        if (!other || &other->gameObject() == &slot || !other->gameObject().activeInHierarchy()) continue;
        const Vec2 p = CanvasPointOf(other->gameObject());
        if (std::abs(p.x - at.x) < reach * 0.5f && p.y > at.y && p.y - at.y < reach) return true;
    }
    return false;
}

// Update calls this every frame for a followed target, so the choice between the two pointers is
// made again as the camera moves or slots appear. Objects other than building slots get the
// downward pointer.
void Tutorial::PutArrowOn(const SceneObject& object, Vec2 offset) {
    TutorialArrow* arrow = tutorialArrow.Get();
    UIRect* rect = arrow ? arrow->gameObject().GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    rect->SetWorldPosition(CanvasPointOf(object) + offset);
    // The arrow stands on its tip above what it points at; over a slot with another slot just above
    // it, it would cross that one too, so its upward twin points at the slot from below instead.
    const bool fromBelow = object.GetComponent<BuildingSlot>() && SlotAbove(object, rect->sizeDelta.y);
    if (SceneObject* down = arrow->gameObject().Find(kArrowDown)) down->SetActive(!fromBelow);
    if (SceneObject* up = arrow->gameObject().Find(kArrowUp)) up->SetActive(fromBelow);
}

}  // namespace qm
