#pragma once
// The dump member "ads": the ad controller, the video overlay, the offer shown and the refill panel.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class AdsStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"ads"};
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
