#pragma once
// The game scene's members of the headless driver's `dump`: balances, battle flags, buildings,
// slots, zombies, workers, the HUD texts and the controls on screen. Each subsystem writes its own
// section; a section whose objects do not exist is left out.

#include <nlohmann/json.hpp>

namespace qm {

class Game;

class GameStateDump {
public:
    /// Adds the members of the running game scene; nothing without a controller.
    static void Write(nlohmann::ordered_json& state);

private:
    static void WriteBattle(const Game& game, nlohmann::ordered_json& state);
    static void WriteBuildings(const Game& game, nlohmann::ordered_json& state);
};

}  // namespace qm
