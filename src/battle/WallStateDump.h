#pragma once
// The wall's members of the headless driver's dump: the health panel as shown, the expansions with
// their buttons, pieces and closing segments, and the two purchase popups.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class WallStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"wall", "expansions", "expandTowers", "expandBarricade"};
    /// Adds "wall", "expansions", "expandTowers" and "expandBarricade"; nothing without a controller.
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
