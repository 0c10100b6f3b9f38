#pragma once
// The dump's "tutorial": `mode` (Game.tutorialMode), `step` (the step shown, 0 for none), `text` (as
// shown, tags removed), `target` (the scene path of what the arrow points at; for the merge lesson
// the tower to drag), `dragTo` (the tower to drop it on), `nextPath` (the Next button when shown),
// `done` (SaveData.doneTutorials), `arrow` and `box` (shown, and their canvas rects; the arrow's
// `pointsUp`: it points up at its target from below rather than down from above).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class TutorialStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"tutorial"};
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
