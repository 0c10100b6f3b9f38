#pragma once
// The sound manager, the ad controller and the analytics manager, made in the loading scene next to the data manager
// and kept across every scene change, with their dump members.

#include "state/DataManager.h"

namespace qm {

class SoundManager;
class World;

/// The sound manager with its six sources and the game's clips.
SoundManager* BuildSoundManager(World& world);
void AddSurvivingManagers(World& world, const DataManager::Context& context);

}  // namespace qm
