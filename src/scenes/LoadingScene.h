#pragma once
// The loading scene: the data manager (first, so that its start-up runs before anything reads the
// saved state), the camera and the loading screen with its logos, quote and progress bar.

#include "state/DataManager.h"

namespace qm {

class World;

void BuildLoadingScene(World& world, const DataManager::Context& context);

}  // namespace qm
