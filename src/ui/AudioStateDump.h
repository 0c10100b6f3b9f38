#pragma once
// The dump member "audio": the audible music track, the two switches, effects sounding now, what
// played since start by clip name, and the groan and eating counters.

#include <nlohmann/json.hpp>

namespace qm {

class World;

struct AudioStateDump {
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
