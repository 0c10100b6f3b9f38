#pragma once
// Builds the game scene "Game" from the scene files assets/scenes/game*.json, in the order of their
// names without extension (game.json first, then game-enemies.json, ...), into one world. Later
// files attach their objects to those of earlier ones with "parent"; references between
// components may point either way (SceneLinks).

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/StateDump.h"
#include "engine/World.h"
#include "scenes/ComponentReaders.h"

namespace qm {

class GameScene {
public:
    static constexpr const char* kName = "Game";

    struct File {
        std::string name;  ///< for messages
        nlohmann::ordered_json content;
    };

    /// Reads and builds the scene files. Throws ContentError (naming the file and content path) for
    /// an unreadable or malformed file, or when there is none.
    static void Build(World& world, StateDump& dump, const Resources& resources);
    /// Builds already parsed files in the order given; for tests and tools.
    static void Build(World& world, StateDump& dump, const std::vector<File>& files);
    /// The scene file names, in build order.
    static std::vector<std::string> SceneFiles(const Resources& resources);
    /// Every reader of a game component and every call its controls may bind.
    static void RegisterReaders(ReaderContext& context);
};

/// The scene builder of "Game" for the app's scene table.
void BuildGameScene(World& world, StateDump& dump, const Resources& resources);

}  // namespace qm
