#pragma once
// One wave of a simulated game, as the table and the report show it.

#include <vector>

namespace qm {

struct WaveRecord {
    int wave = 0;      ///< the wave's number, 1 for the first
    int zombies = -1;  ///< zombies in the wave; -1 when the game does not tell
    int kills = 0;
    /// At the end of the wave (its close, or the defeat).
    float wallHealth = 0;
    float maxWallHealth = 0;
    /// The lowest the wall came down to while the wave ran, as the looks at the game saw it (they are
    /// at most a few frames apart): workers repair the wall during a wave, so the end can hide a
    /// close call.
    float lowestWallHealth = 0;
    float coins = 0;
    float gems = 0;
    /// Element L counts the towers of level L at the end of the wave; element 0 is unused.
    std::vector<int> towersByLevel;
    /// From the start press to the close of the wave (or the defeat), in game time and wall-clock
    /// time.
    double gameSeconds = 0;
    double wallSeconds = 0;
    bool cleared = false;

    int HighestTowerLevel() const;
    int TowerCount() const;
};

}  // namespace qm
