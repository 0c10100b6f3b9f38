/*
 * Reads a powerup's tuning from the configured upgrades: the powerup type plus a suffix names an
 * upgrade, so "zombie_emp" looks up "zombie_emp_duration", and the saved state decides that
 * upgrade's current value.
 */
#include "data/Powerup.h"

#include "data/GameMaster.h"
#include "data/Upgrade.h"

#include "engine/Log.h"

#include <set>

namespace qm {

float Powerup::TuningValue(const GameMaster& gm, const SaveData& data, const std::string& upgradeType) {
    if (const Upgrade* upgrade = gm.FindUpgrade(upgradeType)) return upgrade->CalculateCurrent(data);
    static std::set<std::string> reported;  // the main thread's only
    // insert reports true just for a type not yet in the set.
    if (reported.insert(upgradeType).second)
        LogWarning("powerups: the configuration has no upgrade \"" + upgradeType + "\"; it reads as 0");
    return 0;
}

float Powerup::GetDuration(const GameMaster& gm, const SaveData& data) const {
    return TuningValue(gm, data, powerupType + "_duration");
}

float Powerup::GetCooldown(const GameMaster& gm, const SaveData& data) const {
    return TuningValue(gm, data, powerupType + "_cooldown");
}

}  // namespace qm
