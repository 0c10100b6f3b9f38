#pragma once
// Scene builders by scene name, so that the scene flow loads "LoadingScreen", "Intro" and "Game"
// without knowing how each is built. A later registration under a name replaces the earlier one.

#include "engine/World.h"

#include <map>
#include <string>

namespace qm {

class SceneTable {
public:
    void Register(const std::string& name, World::SceneBuilder builder) {
        builders_[name] = std::move(builder);
    }
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    /// The builder; an empty one (logged) for a name nobody registered, which loads an empty scene.
    World::SceneBuilder Builder(const std::string& name) const;

private:
    std::map<std::string, World::SceneBuilder> builders_;
};

}  // namespace qm
