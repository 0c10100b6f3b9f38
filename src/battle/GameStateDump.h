#pragma once
// The game scene's members of the headless driver's `dump`: balances, battle flags, buildings,
// slots, zombies, workers, the HUD texts and the controls on screen. Each subsystem writes its own
// section; a section whose objects do not exist is left out.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class Game;
class World;

class GameStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"money", "gems", "wave", "waveActive", "timeScale", "gameLoaded", "gameOver", "loadingCover", "wallHealth", "maxWallHealth", "buildings", "enemies", "slots", "bulletsInFlight", "labels", "controls"};
    /// Adds the members of the running game scene; nothing without a controller.
    static void Write(const World& world, nlohmann::ordered_json& state);

    /// Every label shown on a canvas, by object name, with its text as shown (tags removed). Two
    /// shown labels of one name are told apart by their paths.
    static nlohmann::ordered_json Labels(const World& world);
    /// Every button and toggle of the scene, shown or not: its path (for `tap`), kind,
    /// `interactable` and `visible`.
    static nlohmann::ordered_json Controls(const World& world);

private:
    static void WriteBattle(const Game& game, nlohmann::ordered_json& state);
    static void WriteBuildings(const Game& game, nlohmann::ordered_json& state);
};

}  // namespace qm
