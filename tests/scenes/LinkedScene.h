#pragma once
// A world with a component registry, scene content and its links, for tests of one reader: Build
// reads a content file into the world; links.Finish() resolves the references.

#include "scenes/SceneContent.h"
#include "scenes/SceneLinks.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"

namespace qm::test {

struct LinkedScene {
    World world;
    ComponentRegistry registry;
    SceneContent content{registry};
    SceneLinks links{world, content};

    void Build(const char* text) { content.Build(world, nlohmann::ordered_json::parse(text)); }
};

}  // namespace qm::test
