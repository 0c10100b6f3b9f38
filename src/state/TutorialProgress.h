#pragma once
// Which tutorial steps the saved state counts as finished. Here, beside the saved state, because the
// data manager marks them all on a start past the tutorial, before any tutorial exists.

#include <vector>

namespace qm {

class World;
struct SaveData;

namespace TutorialProgress {

/// Every step the tutorial has, in its list's order (there is no step 3).
inline const std::vector<int> kSteps = {1, 2, 4, 5, 6, 7, 8};
/// The steps the controller schedules, in order (step 8 is started by the wall panel).
inline constexpr int kSequence[] = {1, 2, 4, 5, 6, 7};

/// Adds every step that `data` lacks to its finished steps.
void MarkAllDone(SaveData& data);
/// Whether SaveData.doneTutorials holds `step`.
bool IsDone(const World& world, int step);

}  // namespace TutorialProgress
}  // namespace qm
