#pragma once
// Saved values the game can never reach, put right once the configuration is known: a NaN balance
// would block every purchase for ever, a wave of 2^31-1 would overflow at the next start. The repair
// is in memory only: the file keeps what it had until the next save.

#include "data/GameMaster.h"
#include "data/SaveData.h"

#include <functional>
#include <string>

namespace qm {

class SaveRepair {
public:
    /// The highest wave counter the configuration describes (its wave plans and its gold table).
    static int LastWave(const GameMaster& gm);

    /// Sets NaN, infinite and negative money and gems to 0 and a wave outside 0..LastWave(gm) to
    /// the nearest end, calling `log` once per value repaired. Returns how many were.
    static int Repair(SaveData& data, const GameMaster& gm, const std::function<void(const std::string&)>& log);
};

}  // namespace qm
