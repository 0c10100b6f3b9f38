#pragma once
// The dump member "ads": the ad controller, the video overlay, the offer shown and the refill panel.

#include <nlohmann/json.hpp>

namespace qm {

class World;

class AdsStateDump {
public:
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
