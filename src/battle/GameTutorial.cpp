// The game controller's side of the tutorial: which step comes next, and when it shows.

#include "battle/Game.h"

#include "ui/Tutorial.h"

#include "engine/PopupStack.h"

namespace qm {

void Game::CheckForNextTutorialStep(bool onStart, float duration) {
    int next = 0;
    for (int step : Tutorial::kSequence)
        if (!Tutorial::IsDone(world(), step)) {
            next = step;
            break;
        }
    if (next == 0) return;
    if (next < 4) {
        DisableBuildingSlots();
        tutorialMode = true;
        Tutorial::SetCameraDrag(world(), false);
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
    while (!PopupStack::IsClearIn(world())) co_await WaitSeconds(Tutorial::kLessonRecheck);
    pendingTutorial_ = {};
    if (Tutorial* shown = tutorial.Get()) shown->ShowTutorial(tutorialStep);
}

}  // namespace qm
