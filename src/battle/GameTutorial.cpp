// The game controller's side of the tutorial: which step comes next, and when it shows.

#include "battle/Game.h"

#include "battle/TutorialLead.h"
#include "state/TutorialProgress.h"

#include "engine/PopupStack.h"

namespace qm {

int Game::NextTutorialStep() const {
    for (int step : TutorialProgress::kSequence)
        if (!TutorialProgress::IsDone(world(), step)) return step;
    return 0;
}

void Game::CheckForNextTutorialStep(bool onStart, float duration) {
    const int next = NextTutorialStep();
    if (next == 0) return;
    if (next < 4) {
        DisableBuildingSlots();
        tutorialMode = true;
        TutorialLead::SetCameraDrag(world(), false);
    } else {
        EnableBuildingSlots();
        // The set-up never schedules the wave step: it waits for its start control.
        if (next == 5 && onStart) return;
        tutorialMode = true;
    }
    if (!pendingTutorial_.IsNull()) StopRoutine(pendingTutorial_);
    pendingTutorial_ = StartRoutine(StartTutorial(duration, next));
}

Routine Game::StartTutorial(float timeToWait, int tutorialStep) {
    co_await WaitSeconds(timeToWait);
    // A lesson never shows over a popup: it points at what the popup would hide.
    while (!PopupStack::IsClearIn(world())) co_await WaitSeconds(TutorialLead::kLessonRecheck);
    pendingTutorial_ = {};
    if (TutorialLead* shown = tutorial.Get()) shown->ShowTutorial(tutorialStep);
}

}  // namespace qm
