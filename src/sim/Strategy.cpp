/*
 * Defines the named strategies and looks them up. All holds the list, and Find and Names both walk
 * it, so an entry added there can be selected and shows up in messages without further changes.
 */
#include "sim/Strategy.h"

namespace qm {

const std::vector<Strategy>& Strategy::All() {
    // Built on the first call and constant afterwards, so the pointers Find returns stay valid.
    static const std::vector<Strategy> all = [] {
        std::vector<Strategy> list;
        Strategy balanced;
        balanced.name = "balanced";
        balanced.summary = "damage and wall first, then supply, accuracy and range; buys expansions";
        balanced.upgradeOrder = {"tower_damage",   "wall_hp",          "carry",        "tower_accuracy",
                                 "workers",        "tower_range",      "tower_damage", "speed",
                                 "tower_headshot", "tower_start_level"};
        list.push_back(balanced);

        // Starting from a copy means a change to the upgrade order of balanced carries over to
        // this strategy.
        Strategy patient = balanced;
        patient.name = "patient";
        patient.summary = "as balanced, but builds and merges only between waves";
        patient.buildInBattle = false;
        list.push_back(patient);

        Strategy towers;
        towers.name = "towers";
        towers.summary = "every coin into the towers, supply next, the wall last";
        towers.upgradeOrder = {"tower_damage", "tower_accuracy", "tower_range", "tower_headshot",
                               "carry",        "workers",        "speed",       "wall_hp"};
        list.push_back(towers);

        Strategy wall;
        wall.name = "wall";
        wall.summary = "the wall and its repair first, then the towers";
        wall.upgradeOrder = {"wall_hp", "workers", "carry", "speed", "tower_damage", "tower_accuracy"};
        list.push_back(wall);

        Strategy merge;
        merge.name = "merge-only";
        merge.summary = "no upgrades and no expansions: towers grow by merging alone";
        // The upgrade order is left empty, which is what rules out upgrades.
        merge.buyExpansions = false;
        list.push_back(merge);
        return list;
    }();
    return all;
}

const Strategy* Strategy::Find(std::string_view name) {
    if (name.empty()) name = kDefaultName;
    // The loop must go by reference, since the address of a copy would dangle after the return.
    for (const Strategy& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

std::string Strategy::Names() {
    std::string names;
    for (const Strategy& s : All()) names += (names.empty() ? "" : ", ") + s.name;
    return names;
}

}  // namespace qm
