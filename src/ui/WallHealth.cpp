/*
 * Starts one tutorial step a little after the component is enabled, and holds it back while a
 * popup is open.
 */
#include "ui/WallHealth.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "ui/Tutorial.h"

#include "engine/PopupStack.h"

namespace qm {

void WallHealth::OnEnable() {
    const DataManager* dm = world().Single<DataManager>();
    if (!dm || !dm->data.doneTutorials || Tutorial::IsDone(world(), kStep)) return;
    StartRoutine(StartTutorial(2, kStep));
}

Routine WallHealth::StartTutorial(float timeToWait, int step) {
    // Popups are checked after the wait, so one opened during it still delays the step.
    co_await WaitSeconds(timeToWait);
    while (!PopupStack::IsClearIn(world())) co_await WaitSeconds(Tutorial::kLessonRecheck);
    if (Game* game = world().Single<Game>())
        if (Tutorial* tutorial = game->tutorial.Get()) tutorial->ShowTutorial(step);
}

}  // namespace qm
