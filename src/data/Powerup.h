#pragma once
// One timed powerup. `cost` below 1 means free: the parser unlocks such a powerup in the saved state
// when it makes the record.

#include <string>
#include <utility>

namespace qm {

class GameMaster;
struct SaveData;

struct Powerup {
    std::string powerupType;  // "zombie_nuke", "zombie_emp", "tower_frenzy" or "battle_drums"
    std::string powerupName;
    std::string powerupDesc;
    float cost;
    bool isActive = false;    // acting now; the only field written outside the parser
    bool isCooldown = false;  // unused: a powerup's cooldown lives on its battle cell

    Powerup(std::string type, std::string name, std::string desc, float cost_)
        : powerupType(std::move(type)),
          powerupName(std::move(name)),
          powerupDesc(std::move(desc)),
          cost(cost_) {}

    bool IsFree() const { return cost < 1; }

    /// Seconds of activity: the current value of the upgrade powerupType + "_duration".
    float GetDuration(const GameMaster& gm, const SaveData& data) const;
    /// Seconds of cooldown after the activity: the upgrade powerupType + "_cooldown".
    float GetCooldown(const GameMaster& gm, const SaveData& data) const;
    /// The current value of an upgrade that tunes a powerup. A document without that upgrade reads
    /// as 0 (a duration that ends at once, a strike of no nukes), logged once per type.
    static float TuningValue(const GameMaster& gm, const SaveData& data, const std::string& upgradeType);
};

}  // namespace qm
