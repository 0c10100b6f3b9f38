/*
 * Looks up powerup settings and unlocks in the DataManager for the panels, and passes refreshes
 * and resets of the battle bar on to its cells. The static look-ups need no bar, except IconOf,
 * which goes through the one Game holds. Without a DataManager they answer null, false or 0
 * instead of failing.
 */
#include "progression/Powerups.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "data/Powerup.h"
#include "progression/PowerupCell.h"
#include "progression/PowerupCells.h"

#include <algorithm>

namespace qm {

Powerup* Powerups::Find(const World& world, const std::string& powerupType) {
    DataManager* dm = world.Single<DataManager>();
    return dm ? dm->gm.FindPowerup(powerupType) : nullptr;
}

// A save without an unlock list counts as nothing unlocked.
bool Powerups::IsUnlocked(const World& world, const std::string& powerupType) {
    const DataManager* dm = world.Single<DataManager>();
    if (!dm) return false;
    const auto& unlocked = dm->data.powerupUnlocked;
    return unlocked && std::find(unlocked->begin(), unlocked->end(), powerupType) != unlocked->end();
}

float Powerups::Duration(const World& world, const Powerup& powerup) {
    const DataManager* dm = world.Single<DataManager>();
    return dm ? powerup.GetDuration(dm->gm, dm->data) : 0;
}

float Powerups::Cooldown(const World& world, const Powerup& powerup) {
    const DataManager* dm = world.Single<DataManager>();
    return dm ? powerup.GetCooldown(dm->gm, dm->data) : 0;
}

std::string Powerups::IconOf(const World& world, const std::string& powerupType) {
    const Game* game = world.Single<Game>();
    const auto* bar = game ? static_cast<const Powerups*>(game->powerups.Get()) : nullptr;
    return bar ? bar->GetIcon(powerupType) : std::string{};
}

// The position in kOrder is the index into icons, so both orders must change together.
// "battle_drums" is found at 2 and gives icons[2]; with just two pictures loaded it gives an empty
// string.
std::string Powerups::GetIcon(const std::string& powerupType) const {
    static const char* const kOrder[] = {"zombie_emp", "tower_frenzy", "battle_drums", "zombie_nuke"};
    for (size_t i = 0; i < std::size(kOrder); ++i)
        if (powerupType == kOrder[i]) return i < icons.size() ? icons[i] : std::string{};
    return {};
}

void Powerups::CreateButtons() {
    MakePowerupCells(world(), gameObject(), powerupTemplate, powerups);
    UpdateValues();
}

// Before CreateButtons has run the list is empty, so a call from OnEnable that early does nothing.
void Powerups::UpdateValues() {
    for (const Handle<PowerupCell>& cell : powerups)
        if (PowerupCell* c = cell.Get()) c->CheckState();
}

void Powerups::ResetActive() {
    for (const Handle<PowerupCell>& cell : powerups)
        if (PowerupCell* c = cell.Get()) c->ResetActive();
}

}  // namespace qm
