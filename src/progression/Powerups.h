#pragma once
// The battle bar: one cell per configured powerup, in configuration order, each using its powerup
// for free while it is unlocked, ready and not acting. It also holds the powerup icons that every
// panel showing a powerup takes, and the look-ups the powerup panels share.

#include "engine/FieldTable.h"
#include "battle/PowerupBar.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>
#include <vector>

namespace qm {

class PowerupCell;
struct Powerup;

class Powerups : public ComponentOf<Powerups, PowerupBar> {
public:
    ObjectRef powerupTemplate;
    /// Pictures by powerup: 0 "zombie_emp", 1 "tower_frenzy", 2 "battle_drums", 3 "zombie_nuke".
    std::vector<std::string> icons;

    template <typename V>
    static void Fields(V& v) {
        v.Template("powerupTemplate", &Powerups::powerupTemplate);
        v.Value("icons", &Powerups::icons);
        v.Require([](const Powerups& p) { return p.icons.size() >= 4; }, "\"icons\" needs 4 pictures: emp, frenzy, drums, nuke");
    }
    std::vector<Handle<PowerupCell>> powerups;

    /// Rebuilds the cells, then refreshes them. Called once by the battle set-up.
    void CreateButtons() override;
    void UpdateValues() override;
    /// Every cell back to ready; what was acting ends (the start and the end of a wave).
    void ResetActive() override;
    /// The icon of a powerup type; empty for an unknown type.
    std::string GetIcon(const std::string& powerupType) const;

    /// Shown again: the cells follow unlocks made meanwhile.
    void OnEnable() override { UpdateValues(); }

    /// The configured powerup of a type, or null.
    static Powerup* Find(const World& world, const std::string& powerupType);
    static bool IsUnlocked(const World& world, const std::string& powerupType);
    /// The powerup's tuning values at the player's saved upgrade levels.
    static float Duration(const World& world, const Powerup& powerup);
    static float Cooldown(const World& world, const Powerup& powerup);
    /// The icon from the scene's battle bar (Game.powerups); empty without one.
    static std::string IconOf(const World& world, const std::string& powerupType);
};

}  // namespace qm
