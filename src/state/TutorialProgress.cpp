/*
 * Edits and queries the finished steps as a plain list in the saved data, where an absent list
 * means that nothing is finished.
 */
#include "state/TutorialProgress.h"

#include "data/SaveData.h"
#include "engine/World.h"
#include "state/DataManager.h"

#include <algorithm>

namespace qm::TutorialProgress {

void MarkAllDone(SaveData& data) {
    if (!data.doneTutorials) data.doneTutorials.emplace();
    // Steps already listed are skipped: a list of 1 and 2 gains 4 to 8, and a second call adds
    // nothing.
    for (int step : kSteps)
        if (std::find(data.doneTutorials->begin(), data.doneTutorials->end(), step) == data.doneTutorials->end())
            data.doneTutorials->push_back(step);
}

bool IsDone(const World& world, int step) {
    const DataManager* dm = world.Single<DataManager>();
    if (!dm || !dm->data.doneTutorials) return false;
    const std::vector<int>& done = *dm->data.doneTutorials;
    return std::find(done.begin(), done.end(), step) != done.end();
}

}  // namespace qm::TutorialProgress
