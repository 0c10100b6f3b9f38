#pragma once
// The daily reward calendar's member of the headless driver's dump.

#include <nlohmann/json.hpp>

namespace qm {

class World;

class DailyStateDump {
public:
    /// Adds "daily": the HUD button and its badge, the popup (shown, current day, whether a claim is
    /// due, the countdown as shown, each tile's state) and the paths that open it and claim.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
