#pragma once
// What start-up and the statistics need of the game scene: its controller's set-up and level save,
// whether a battle is set up, the wave counter and the ammunition capacity. The game controller
// fills it in when it wakes (DataManager::SetGameSceneLink); it counts only while `owner` lives, so
// a controller that dies with its scene is never called.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <functional>

namespace qm {

struct GameSceneLink {
    Handle<Component> owner;
    std::function<void()> Setup;
    std::function<void()> SaveCurrentLevel;
    std::function<bool()> gameLoaded;
    /// The restored base shows (the loading cover is down); unset counts as shown.
    std::function<bool()> baseShown;
    /// The wave spawner's `wave`.
    std::function<int()> wave;
    std::function<float()> maxBullets;

    bool Alive() const { return static_cast<bool>(owner); }
};

}  // namespace qm
