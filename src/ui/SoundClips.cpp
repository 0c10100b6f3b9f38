/*
 * Holds the fixed table of clip names and lengths and makes clips from it on request. Get looks up
 * one name; Group builds numbered names and passes each to Get, so both treat unknown names alike.
 */
#include "ui/SoundClips.h"

#include "engine/Log.h"

namespace qm {

const std::vector<SoundClips::Entry>& SoundClips::All() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Entry> entries = {
        {"click_1", 0.05f},           {"click_2", 0.05f},           {"click_3", 0.05f},
        {"popup_open", 0.16f},        {"popup_close", 0.14f},       {"side_menu_open", 0.22f},
        {"side_menu_close", 0.2f},    {"collect_gems", 0.74f},      {"collect_coins_1", 0.45f},
        {"collect_coins_2", 0.45f},   {"collect_coins_map", 0.45f}, {"spend_coins", 0.3f},
        {"spend_gems", 0.45f},        {"building_destroy", 0.9f},   {"building_pickup", 0.1f},
        {"building_place", 0.22f},    {"building_upgrade", 0.73f},  {"building_complete_1", 0.68f},
        {"building_complete_2", 0.68f}, {"defeat", 2.2f},           {"refill", 0.6f},
        {"call_zombies", 2.0f},       {"zombie_drop_gems", 0.5f},   {"cannon_shot_1", 0.35f},
        {"cannon_shot_2", 0.35f},     {"cannon_shot_3", 0.35f},     {"cannon_trail_1", 0.2f},
        {"cannon_trail_2", 0.24f},    {"cannon_hit_1", 0.2f},       {"cannon_hit_2", 0.2f},
        {"cannon_hit_3", 0.2f},       {"zombie_eat_1", 0.8f},       {"zombie_eat_2", 0.8f},
        {"zombie_explosion_1", 0.9f}, {"zombie_explosion_2", 0.9f}, {"zombie_groan_1", 1.1f},
        {"zombie_groan_2", 1.25f},    {"zombie_groan_3", 1.4f},     {"zombie_groan_4", 1.55f},
        {"music_no_swarm", 22.8571f}, {"music_spawned", 13.913f},
    };
    return entries;
}

AudioClipPtr SoundClips::Get(std::string_view name) {
    for (const Entry& e : All())
        if (name == e.name) return AudioClip::Make(e.name, e.seconds);
    LogWarning("sound: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<AudioClipPtr> SoundClips::Group(const std::string& name, int count) {
    std::vector<AudioClipPtr> clips;
    // Numbers start at 1 and a missing one is skipped: Group("cannon_trail", 3) returns
    // cannon_trail_1 and cannon_trail_2 and logs one warning for cannon_trail_3. A count below 1
    // gives an empty group.
    for (int i = 1; i <= count; ++i)
        if (AudioClipPtr clip = Get(name + "_" + std::to_string(i))) clips.push_back(std::move(clip));
    return clips;
}

}  // namespace qm
