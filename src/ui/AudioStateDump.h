#pragma once
// The dump member "audio": the audible music track, the two switches, effects sounding now, what
// played since start by clip name, and the groan and eating counters.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

struct AudioStateDump {
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"audio"};
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
