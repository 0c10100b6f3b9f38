/*
 * Checks the balances and map waves of a loaded save against what the configuration allows and
 * overwrites the impossible ones in place. Repair adds up one count per changed value, and
 * LastWave supplies the upper wave limit. The configuration must therefore be loaded before Repair
 * runs.
 */
#include "data/SaveRepair.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

/// A balance the game can reach: finite and not negative.
bool RepairBalance(float& value, const std::string& what, const std::function<void(const std::string&)>& log) {
    if (std::isfinite(value) && value >= 0) return false;
    log("save: " + what + " is " + std::to_string(value) + ", which the game cannot reach; read as 0");
    value = 0;
    return true;
}

}  // namespace

int SaveRepair::LastWave(const GameMaster& gm) {
    // The counter is one below the plan's level (level 1 is wave 0); past the last plan the game repeats it.
    int last = 0;
    for (const WavePlan& plan : gm.wavePlan) last = std::max(last, plan.level - 1);
    // A table of 60 entries describes waves 0 to 59. The cap at 1048576 entries keeps the
    // conversion to int in range whatever the table's size.
    if (gm.wavesData && !gm.wavesData->gold.empty())
        last = std::max(last, static_cast<int>(std::min<size_t>(gm.wavesData->gold.size(), 1u << 20)) - 1);
    return last;
}

int SaveRepair::Repair(SaveData& data, const GameMaster& gm, const std::function<void(const std::string&)>& log) {
    int repaired = 0;
    repaired += RepairBalance(data.money, "money", log);
    repaired += RepairBalance(data.gems, "gems", log);
    // Without a map list only the two balances can be repaired.
    if (!data.levelData) return repaired;
    const int last = LastWave(gm);
    for (LevelData& level : *data.levelData) {
        const std::string map = "map " + std::to_string(level.level);
        repaired += RepairBalance(level.money, map + " money", log);
        if (level.wave < 0 || level.wave > last) {
            // With a last wave of 59, -3 becomes 0 and 70 becomes 59.
            const int to = level.wave < 0 ? 0 : last;
            log("save: " + map + " wave " + std::to_string(level.wave) + " is beyond the configuration's " +
                std::to_string(last) + "; read as " + std::to_string(to));
            level.wave = to;
            ++repaired;
        }
    }
    return repaired;
}

}  // namespace qm
