#pragma once
// The quest and tower level members of the headless driver's dump: the two buttons with their
// marks, the quest menu's cells, the tower level panel and the level-up popup.

#include <nlohmann/json.hpp>

namespace qm {

class World;

class ProgressionStateDump {
public:
    /// Adds "quests", "towerLevel" and "towerUpgradePopup"; nothing without a controller.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
