#pragma once
// The upgrade menus' members of the headless driver's dump: "upgradeMenu", "upgradeWall" and
// "upgradePopup", each as the player sees it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class UpgradeStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"upgradeMenu", "upgradeWall", "upgradePopup"};
    /// Adds the members of the panels the scene has; nothing without a controller.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
