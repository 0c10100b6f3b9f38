#pragma once
// How the autoplayer plays: which permanent upgrades it buys and in what order, whether it buys base
// expansions, and how long it builds between waves. Strategies are named so that runs can be
// compared (`qm sim --strategy NAME`).

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Strategy {
    std::string name;
    std::string summary;
    /// Upgrade keys ("tower_damage", "wall_hp", ...). Between waves the autoplayer walks the list
    /// from the front and buys one level of every entry it can afford, and walks it again while a
    /// walk bought something; a key listed twice is bought twice as often.
    std::vector<std::string> upgradeOrder;
    /// Buy every base expansion that is offered and affordable between waves.
    bool buyExpansions = true;
    /// Build-and-merge rounds between waves: fill the free slots, wait for the new towers, merge
    /// until no two towers match. Towers cost nothing, so this bounds the building a player does
    /// before pressing start.
    int idleRounds = 1;
    /// Keep filling slots and merging while a wave runs.
    bool buildInBattle = true;
    /// The game speed to play at.
    int timeScale = 32;

    static constexpr std::string_view kDefaultName = "balanced";
    static const std::vector<Strategy>& All();
    /// The strategy of that name; an empty name is the default. None for an unknown name.
    static const Strategy* Find(std::string_view name);
    /// "balanced, towers, ..." for messages.
    static std::string Names();
};

}  // namespace qm
