#pragma once
// The dump member "ads": the ad controller, the video overlay, the offer shown and the refill panel.

#include <nlohmann/json.hpp>

namespace qm {

class AdsStateDump {
public:
    static void Write(nlohmann::ordered_json& state);
};

}  // namespace qm
