#pragma once
// The quest and tower level members of the headless driver's dump: the two buttons with their
// marks, the quest menu's cells, the tower level panel and the level-up popup.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class ProgressionStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"quests", "towerLevel", "towerUpgradePopup"};
    /// Adds "quests", "towerLevel" and "towerUpgradePopup"; nothing without a controller.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
