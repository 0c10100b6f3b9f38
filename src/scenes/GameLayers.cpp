/*
 * Claims the two layer numbers that scene content relies on, skipping a name that already resolves
 * to its number.
 */
#include "scenes/GameLayers.h"

#include "engine/LayerMask.h"

namespace qm {

void GameLayers::Define() {
    if (LayerMask::NameToLayer(kMouseEventsName) != kMouseEvents) LayerMask::DefineLayer(kMouseEvents, kMouseEventsName);
    if (LayerMask::NameToLayer(kWallName) != kWall) LayerMask::DefineLayer(kWall, kWallName);
}

}  // namespace qm
