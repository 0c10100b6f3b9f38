#pragma once
// The upgrade menus' members of the headless driver's dump: "upgradeMenu", "upgradeWall" and
// "upgradePopup", each as the player sees it.

#include <nlohmann/json.hpp>

namespace qm {

class World;

class UpgradeStateDump {
public:
    /// Adds the members of the panels the scene has; nothing without a controller.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
