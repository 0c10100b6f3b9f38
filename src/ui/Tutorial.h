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

#include "engine/Component.h"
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

class Tutorial : public ComponentOf<Tutorial> {
public:
    /// The steps in list order; there is no step 3, and step 8 is started by the wall panel.
    static std::vector<TutorialStep> DefaultSteps();
    /// The steps the controller schedules, in order (step 8 is not among them).
    static constexpr int kSequence[] = {1, 2, 4, 5, 6, 7};
    /// The arrow's child that points up at its target from below (the one pointing down is
    /// "TutorialArrow").
    static constexpr const char* kArrowUp = "ArrowUp";
    /// How often (scaled seconds) a due lesson looks again whether the popups have cleared.
    static constexpr float kLessonRecheck = 0.25f;

    std::vector<TutorialStep> tutorialSteps = DefaultSteps();
    int curStep = 0;
    bool towerChecked = false;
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
    /// A copy shares no routine or shown step with the original.
    Tutorial(const Tutorial& other);

    void Update() override;
    void OnDisable() override;

    void ShowTutorial(int step);
    void FinishStep();
    void HideTutorial();
    /// Enables a free slot among the first nine, drawn at random, and points the arrow at it; none
    /// when every one of them is built.
    BuildingSlot* FindEmptyBuildingSlot();
    void PositionContainer(TutorialStep::Position position);
    void UpdateText();
    /// The merge gesture, repeated: the arrow glides from tower2 to tower1.
    Routine StartMovingArrow();

    /// The scene's tutorial while it leads the player (Game.tutorialMode), else null: the hooks of
    /// the other subsystems act only then.
    static Tutorial* Running(const World& world);

    /// The record of `step` for the active scene, or null.
    const TutorialStep* FindStep(int step) const;
    /// Adds every step of the list that `data` lacks to its finished steps.
    static void MarkAllDone(SaveData& data);
    /// Whether SaveData.doneTutorials holds `step`.
    static bool IsDone(const World& world, int step);
    /// Lets the player drag the camera, or not (the first lessons hold the view still).
    static void SetCameraDrag(const World& world, bool on);

private:
    /// The canvas point the arrow is put on for `object`: a UI element's centre, or a field object's
    /// position seen through the main camera.
    /// Another shown building slot lies above `slot` on the canvas, within `reach` units up and half
    /// of it aside.
    bool SlotAbove(const SceneObject& slot, float reach) const;
    Vec2 CanvasPointOf(const SceneObject& object) const;
    void PutArrowOn(const SceneObject& object, Vec2 offset = {});
    /// Where the arrow sits above the wave start control, so that it points at the control without
    /// covering it.
    static Vec2 StartControlLift(const SceneObject& control);
    void SubscribeLanguage(bool on);

    RoutineId arrowRoutine_;
    bool languageSubscribed_ = false;
};

}  // namespace qm
