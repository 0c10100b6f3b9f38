/*
 * Gathers problems from the maps, the upgrades and the wave plans in turn instead of stopping at
 * the first, so one run can show a designer several. Each path spells its keys quoted, as they
 * stand in the document.
 */
#include "data/ConfigPlayability.h"

#include "data/JsonWriter.h"

namespace qm {

std::vector<std::string> ConfigPlayability::Problems(const GameMaster& gm) {
    std::vector<std::string> out;
    auto problem = [&](const std::string& path, const std::string& what) {
        out.push_back(path + ": " + what + kRefused);
    };
    if (gm.levelsData.empty()) problem("game_data.map", "no map");
    for (const Upgrade& u : gm.upgradesData) {
        const std::string path = "game_data.upgrades." + JsonWriter::Quote(u.upgradeCategory) + "." +
                                 JsonWriter::Quote(u.upgradeType) + ".start";
        // Both limits are negated comparisons so that NaN, which fails them, is refused too. 500
        // workers pass; a wall of 0 does not.
        if (u.upgradeType == "workers" && !(u.start <= static_cast<float>(kMaxWorkers))) {
            problem(path, JsonWriter::FormatFloat(u.start) + " workers at the start, more than the " +
                              std::to_string(kMaxWorkers) + " the game holds");
        } else if (u.upgradeType == "wall_hp" && !(u.start > 0)) {
            problem(path, "a wall of " + JsonWriter::FormatFloat(u.start) + " hit points falls before the first zombie");
        }
    }
    for (const WavePlan& plan : gm.wavePlan) {
        const std::string path = "game_data.waves_plan." + JsonWriter::Quote(std::to_string(plan.level));
        // Wider than the amounts: two groups of 2,000,000,000 would overflow an int.
        long long zombies = 0;
        bool negative = false;
        for (std::size_t g = 0; g < plan.waveData.size(); ++g) {
            const int amount = plan.waveData[g].amount;
            if (amount < 0) {
                // The spawner would wait for kills that never come.
                problem(path + "[" + std::to_string(g) + "][2]", "a negative zombie count would never end the wave");
                negative = true;
            }
            zombies += amount;
        }
        // A negative amount spoils the sum: groups of 5 and -5 would also be reported as a wave
        // without zombies.
        if (negative) continue;
        // A plan without groups ends up here as well.
        if (zombies == 0) {
            problem(path, "the wave has no zombies and would never end");
        } else if (zombies > kMaxWaveZombies) {
            problem(path, std::to_string(zombies) + " zombies in one wave, more than the " +
                              std::to_string(kMaxWaveZombies) + " a wave can hold");
        }
    }
    return out;
}

}  // namespace qm
