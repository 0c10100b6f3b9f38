#pragma once
// The readers that make the game's components from scene content, one registration function per
// subsystem, each in its own Readers<Subsystem>.cpp. GameScene registers them all.

#include "engine/ComponentRegistry.h"
#include "scenes/SceneLinks.h"

namespace qm {

void RegisterBattleReaders(ComponentRegistry& registry, SceneLinks& links);

}  // namespace qm
