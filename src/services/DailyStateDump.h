#pragma once
// The daily reward calendar's member of the headless driver's dump.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class DailyStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"daily"};
    /// Adds "daily": the HUD button and its badge, the popup (shown, current day, whether a claim is
    /// due, the countdown as shown, each tile's state) and the paths that open it and claim.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
