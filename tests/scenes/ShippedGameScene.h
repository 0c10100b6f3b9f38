#pragma once
// The shipped game scene (assets/scenes/game*.json) built into a fresh world, for tests that check
// its content and drive its controls.

#include <cstdlib>
#include <filesystem>

#include "engine/StateDump.h"
#include "engine/World.h"
#include "platform/headless/FileResources.h"
#include "scenes/GameScene.h"

namespace qm::test {

inline std::filesystem::path AssetsRoot() {
    const char* env = std::getenv("QM_ASSETS");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(QM_SOURCE_DIR) / "assets";
}

struct ShippedGameScene {
    World world;
    StateDump dump;
    FileResources resources{AssetsRoot()};

    ShippedGameScene() {
        world.LoadScene(GameScene::kName, [this](World& w) { GameScene::Build(w, dump, resources); });
    }
    ~ShippedGameScene() { world.Shutdown(); }
    SceneObject& At(const char* path) {
        SceneObject* o = world.FindByPath(path);
        if (!o) throw std::runtime_error(std::string("no object at ") + path);
        return *o;
    }
};

}  // namespace qm::test
