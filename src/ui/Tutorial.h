#pragma once
// Leads a new player through the first actions: a fixed list of steps, each a translated text box
// and, where it has a target, an arrow pointing at it. Finished steps go into SaveData.doneTutorials
// and never show again. The controller schedules steps (Game::CheckForNextTutorialStep, one pending
// at a time); other subsystems finish them when the player does what the step asks.
//
// The arrow lives on the canvas. UI targets ("ButtonStartContainer", "WallHealth") are pointed at
// where they lie; field targets (slots, towers, the crafter) are projected through the main camera,
// every frame, so the arrow follows a pan or a zoom.

#include "ui/TutorialStep.h"

#include "battle/TutorialLead.h"

#include "engine/Component.h"
#include "engine/FieldTable.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace qm {

class BuildingSlot;
struct SaveData;
class Label;
class TutorialArrow;
class UIRect;

class Tutorial : public ComponentOf<Tutorial, TutorialLead> {
public:
    /// The steps in list order; there is no step 3, and step 8 is started by the wall panel.
    static std::vector<TutorialStep> DefaultSteps();
    /// The arrow's child that points up at its target from below (the one pointing down is
    /// "TutorialArrow").
    static constexpr const char* kArrowUp = "ArrowUp";

    std::vector<TutorialStep> tutorialSteps = DefaultSteps();
    float padding = 50;
    ObjectRef tutorialContainer;
    Handle<UIRect> tutorialRect;
    Handle<Label> tutorialText;
    Handle<TutorialArrow> tutorialArrow;
    ObjectRef buttonNext;
    ObjectRef tower1;
    ObjectRef tower2;
    bool moveArrow = false;
    /// The step record shown (or last shown); none before the first.
    const TutorialStep* tutorialStep = nullptr;
    ObjectRef target;
    float timeElapsed = 0;
    float lerpDuration = 0.75f;

    Tutorial() = default;
    /// A copy takes the listed fields; it shares no routine or shown step with the original.
    Tutorial(const Tutorial& other) : ComponentOf(other) { CopyFields(*this, other); }

    template <typename V>
    static void Fields(V& v) {
        v.Copied(&Tutorial::tutorialSteps);
        v.Value("padding", &Tutorial::padding);
        v.Value("lerpDuration", &Tutorial::lerpDuration);
        v.Link("tutorialContainer", &Tutorial::tutorialContainer);
        v.Link("tutorialRect", &Tutorial::tutorialRect);
        v.Link("tutorialText", &Tutorial::tutorialText);
        v.Link("tutorialArrow", &Tutorial::tutorialArrow);
        v.Link("buttonNext", &Tutorial::buttonNext);
    }

    void Update() override;
    void OnDisable() override;

    void ShowTutorial(int step) override;
    void FinishStep() override;
    void HideTutorial();
    BuildingSlot* FindEmptyBuildingSlot() override;
    void PositionContainer(TutorialStep::Position position);
    void UpdateText();
    /// The merge gesture, repeated: the arrow glides from tower2 to tower1.
    Routine StartMovingArrow();

    /// TutorialLead::Running as the tutorial itself.
    static Tutorial* Running(const World& world);

    /// The record of `step` for the active scene, or null.
    const TutorialStep* FindStep(int step) const;
private:
    /// Another shown building slot lies above `slot` on the canvas, within `reach` units up and half
    /// of it aside.
    bool SlotAbove(const SceneObject& slot, float reach) const;
    /// The canvas point the arrow is put on for `object`: a UI element's centre, or a field object's
    /// position seen through the main camera.
    Vec2 CanvasPointOf(const SceneObject& object) const;
    /// Moves the box off the base's shown slots (and the arrow standing on one), to just above them
    /// or, without room there, just below; left where it is when neither fits.
    void KeepBoxOffSlots(UIRect& box, const UIRect& panel);
    void PutArrowOn(const SceneObject& object, Vec2 offset = {});
    /// Where the arrow sits above the wave start control, so that it points at the control without
    /// covering it.
    static Vec2 StartControlLift(const SceneObject& control);
    void SubscribeLanguage(bool on);

    RoutineId arrowRoutine_;
    bool languageSubscribed_ = false;
};

}  // namespace qm
