#pragma once
// The building field's members of the headless driver's `dump`: what each building is (kind, level,
// slot, ammunition, whether it is built), the slots, and the bullets in flight.

#include <nlohmann/json.hpp>

namespace qm {

class Game;

class FieldStateDump {
public:
    /// Completes the entries of `state["buildings"]` (one per building, in child order) and adds
    /// `slots` and `bulletsInFlight`.
    static void Write(const Game& game, nlohmann::ordered_json& state);
};

}  // namespace qm
