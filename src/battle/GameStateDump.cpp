#include "battle/GameStateDump.h"

#include "battle/Game.h"

namespace qm {

void GameStateDump::Write(nlohmann::ordered_json& state) {
    const Game* game = Game::instance;
    if (!game) return;
    WriteBattle(*game, state);
    WriteBuildings(*game, state);
}

void GameStateDump::WriteBattle(const Game& game, nlohmann::ordered_json& state) {
    state["timeScale"] = game.timeScale;
    state["gameLoaded"] = game.gameLoaded;
    state["gameOver"] = game.gameOver;
    state["wallHealth"] = game.wallHealth;
    state["maxWallHealth"] = game.maxWallHealth;
}

void GameStateDump::WriteBuildings(const Game& game, nlohmann::ordered_json& state) {
    auto& list = state["buildings"] = nlohmann::ordered_json::array();
    const SceneObject* container = game.buildingContainer.Get();
    if (!container) return;
    for (const SceneObject* child : container->Children()) {
        if (child->IsBeingDestroyed()) continue;
        const Vec3 p = child->Position();
        nlohmann::ordered_json b;
        b["name"] = child->name;
        b["path"] = child->Path();
        b["x"] = p.x;
        b["y"] = p.y;
        list.push_back(std::move(b));
    }
}

}  // namespace qm
