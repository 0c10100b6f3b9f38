/*
 * Collects readable problem lines about a game configuration without changing it. CheckDocument
 * parses a text and hands the result to Check, which starts from the playability problems and lets
 * three groups of checks append theirs: general tables, waves and upgrades. The checks compare the
 * configuration with the fixed name lists at the top, so a name added to the game has to be added
 * there too or it is reported as unknown. A finding does not stop the remaining groups, so one run
 * can list many problems.
 */
#include "data/ConfigCheck.h"

#include "data/ConfigError.h"
#include "data/ConfigPlayability.h"
#include "data/JsonWriter.h"
#include "data/LocalParseHost.h"

#include "engine/PrintableText.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace qm {
namespace {

// One upgrade that must exist, and the category it must be listed under.
struct ExpectedUpgrade {
    const char* type;
    const char* category;  // null: any category that no upgrade menu shows
};

// Each row is looked up by type in CheckUpgrades, so a type needs one row only. tower_start_level
// has no category because the tower level menu sells it, and any menu category would be wrong for
// it.
constexpr ExpectedUpgrade kUpgrades[] = {
    {"tower_range", kTowerCategory},
    {"tower_damage", kTowerCategory},
    {"tower_accuracy", kTowerCategory},
    {"tower_headshot", kTowerCategory},
    {"wall_hp", kWallCategory},
    {"workers", kWorkerCategory},
    {"speed", kWorkerCategory},
    {"carry", kWorkerCategory},
    {"tower_start_level", nullptr},
    {"zombie_nuke_duration", "zombie_nuke"},
    {"zombie_nuke_cooldown", "zombie_nuke"},
    {"zombie_nuke_number", "zombie_nuke"},
    {"zombie_emp_duration", "zombie_emp"},
    {"zombie_emp_cooldown", "zombie_emp"},
    {"tower_frenzy_duration", "tower_frenzy"},
    {"tower_frenzy_cooldown", "tower_frenzy"},
    {"battle_drums_duration", "battle_drums"},
    {"battle_drums_cooldown", "battle_drums"},
};

// These names serve twice: as the powerups a configuration may define and, in IsMenuCategory, as
// upgrade categories that have a menu.
constexpr std::array<std::string_view, 4> kPowerupTypes{"zombie_nuke", "zombie_emp", "tower_frenzy",
                                                        "battle_drums"};
constexpr std::array<std::string_view, 12> kCounters{
    "zombie_killed", "crushers_killed", "bosses_killed",    "wave_reached", "ammo_used",   "headshots",
    "max_level",     "towers_upgrades", "workers_upgrades", "powerup_used", "coins_spent", "diamonds_spent"};
constexpr std::array<std::string_view, 8> kProducts{"gems_min", "gems_mid", "gems_max", "gold_min",
                                                    "gold_mid", "gold_max", "combo",    "elite"};
constexpr std::array<std::string_view, 4> kZombieKinds{"z1", "z2", "z3", "b1"};
constexpr std::size_t kDailyDays = 7;

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Quotes names taken from the document, so that empty ones or ones with odd characters stay
// recognisable in a problem line.
std::string Q(std::string_view s) { return JsonWriter::Quote(s); }

bool IsMenuCategory(std::string_view category) {
    return category == kTowerCategory || category == kWallCategory || category == kWorkerCategory ||
           Contains(kPowerupTypes, category);
}

// Works in two passes: first over what the document lists, for repeats and negative indices, then
// over kUpgrades, for what is missing or misplaced. An upgrade that is listed but not in the table
// gets no complaint of its own.
void CheckUpgrades(const GameMaster& gm, std::vector<std::string>& out) {
    std::set<std::string_view> seen;
    for (const auto& u : gm.upgradesData) {
        const std::string path = "game_data.upgrades." + Q(u.upgradeCategory) + "." + Q(u.upgradeType);
        // Keyed by type alone, so the same type under two categories counts as a repeat. The set
        // holds views into gm's strings, which stay unchanged during the check.
        if (!seen.insert(u.upgradeType).second) {
            out.push_back(path + ": upgrade type listed more than once; only the first is used");
        }
        if (u.price_start_index < 0 || u.price_step_index < 0) {
            out.push_back(path + ": price indices must not be negative");
        }
    }
    auto check = [&](const ExpectedUpgrade& e) {
        const Upgrade* u = gm.FindUpgrade(e.type);
        if (!u) {
            out.push_back("game_data.upgrades: upgrade " + Q(e.type) + " is missing" +
                          (e.category ? " (category " + Q(e.category) + ")" : std::string()));
            return;
        }
        const std::string path = "game_data.upgrades." + Q(u->upgradeCategory) + "." + Q(u->upgradeType);
        // Two opposite rules: an upgrade with a category must be in exactly that one, while one
        // without must be outside every menu category. For example, "wall_hp" under the worker
        // category fails the first, and "tower_start_level" under the tower category fails the
        // second.
        if (e.category && u->upgradeCategory != e.category) {
            out.push_back(path + ": belongs in category " + Q(e.category) + ", where its menu looks for it");
        } else if (!e.category && IsMenuCategory(u->upgradeCategory)) {
            out.push_back(path + ": sold by the tower level menu only; an upgrade menu showing category " +
                          Q(u->upgradeCategory) + " would sell it for coins");
        }
    };
    for (const auto& e : kUpgrades) check(e);
}

void CheckWaves(const GameMaster& gm, std::vector<std::string>& out) {
    if (!gm.wavesData) {
        out.push_back("game_data.waves: missing; zombies have no health or speed values");
    } else if (gm.wavesData->gold.empty()) {
        out.push_back("game_data.waves.waves_gold: empty; a wave cannot start without a gold value");
    }
    // With no plan there is nothing for the loop to look at, so this one line is enough.
    if (gm.wavePlan.empty()) {
        out.push_back("game_data.waves_plan: no wave plan; no wave can be composed");
        return;
    }
    for (std::size_t i = 0; i < gm.wavePlan.size(); ++i) {
        const WavePlan& plan = gm.wavePlan[i];
        const std::string path = "game_data.waves_plan." + Q(std::to_string(plan.level));
        // Compares neighbours only, so it finds repeats of a level that stand next to each other.
        // Three plans in a row for one level give two lines.
        if (i > 0 && gm.wavePlan[i - 1].level == plan.level) {
            out.push_back(path + ": wave planned more than once; only the first plan is used");
        }
        for (std::size_t g = 0; g < plan.waveData.size(); ++g) {
            const WaveData& group = plan.waveData[g];
            // The path counts from 0: an unknown kind in the second group of wave 3 is reported at
            // "3"[1][1], where the last index is the fixed place of the kind within a group.
            if (!Contains(kZombieKinds, group.enemyType)) {
                out.push_back(path + "[" + std::to_string(g) + "][1]: unknown zombie kind " +
                              Q(group.enemyType) + "; it spawns as a walker");
            }
        }
    }
}

// Covers the tables that need no cross-checking with each other; each finding is independent of
// the ones before it.
void CheckRest(const GameMaster& gm, std::vector<std::string>& out) {
    if (!gm.settings) out.push_back("game_data.settings: missing; towers need tower_build_time");
    if (gm.upgradeCost.empty()) out.push_back("game_data.upgrade_prices: empty; no upgrade can be priced");
    if (gm.upgradeGems.empty())
        out.push_back("game_data.upgrade_gems_prices: empty; no gem price can be looked up");
    if (gm.towerLevelUpgrades.empty()) {
        out.push_back("game_data.tower_level_upgrades: empty; the tower level menu needs an unlocking wave");
    }
    // Only these two powerups are required. The other two known ones may be left out, and the loop
    // after this reports names outside the known four.
    for (const char* required : {"battle_drums", "tower_frenzy"}) {
        if (!gm.FindPowerup(required)) {
            out.push_back("game_data.powerups: powerup " + Q(required) + " is missing; towers read it");
        }
    }
    for (const auto& p : gm.powerupData) {
        if (!Contains(kPowerupTypes, p.powerupType)) {
            out.push_back("game_data.powerups." + Q(p.powerupType) + ": not a powerup the game knows");
        }
    }
    // Only a shortage is reported; more than seven days pass.
    if (gm.dailyRewards.size() < kDailyDays) {
        out.push_back("game_data.daily_rewards: the calendar needs 7 days, found " +
                      std::to_string(gm.dailyRewards.size()));
    }
    for (const auto& q : gm.quests) {
        const std::string path = "game_data.quests." + Q(q.id);
        // A quest's id doubles as the name of the counter that drives it, so a misspelt id leaves
        // the quest without progress.
        if (!Contains(kCounters, q.id))
            out.push_back(path + ": not a progress counter; it would never progress");
        if (q.steps.empty()) out.push_back(path + ": no step with a \"gems\" or \"gold\" reward");
        for (std::size_t s = 0; s < q.steps.size(); ++s) {
            // Goals are checked step by step, so a quest with two bad steps gives two lines, with
            // step indices counted from 0.
            if (!(q.steps[s].goal > 0)) {
                out.push_back(path + ".steps[" + std::to_string(s) +
                              "]: a goal not above 0 is never reached");
            }
        }
    }
    for (const auto& pack : gm.inApps) {
        if (!Contains(kProducts, pack.id)) {
            out.push_back("game_data.inapps." + Q(pack.id) + ": not a store product; it is never shown");
        }
    }
}

}  // namespace

// Expects a configuration whose parse succeeded. The groups only append, so the playability
// problems keep their place at the front, and an empty result means that none of the checks found
// anything.
std::vector<std::string> ConfigCheck::Check(const GameMaster& gm) {
    std::vector<std::string> out = ConfigPlayability::Problems(gm);
    CheckRest(gm, out);
    CheckWaves(gm, out);
    CheckUpgrades(gm, out);
    return out;
}

// A rejected document and a malformed one both end here with a single line, since Check on a
// half-filled GameMaster would report faults that merely follow from the failed parse. Only
// ConfigError is caught; other exceptions reach the caller.
std::vector<std::string> ConfigCheck::CheckDocument(const std::string& text) {
    GameMaster gm;
    LocalParseHost host;
    host.overwriteStart = true;
    try {
        std::string reason;
        // The reader's messages may quote the document's own bytes.
        if (!gm.ParseData(text, host, &reason)) return {PrintableText(reason)};
    } catch (const ConfigError& e) {
        return {PrintableText(e.what())};
    }
    return Check(gm);
}

}  // namespace qm
