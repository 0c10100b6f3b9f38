#pragma once
// The powerups' members of the headless driver's dump: "powerups" (per configured powerup, its
// unlock, activity and timers as the battle cell holds them, and the paths of its two cells),
// "powerupDetail" (the unlock dialog) and "enemies.shocked".

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class PowerupStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"powerups", "powerupDetail", "enemies"};
    /// Adds the members; nothing without a controller.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
