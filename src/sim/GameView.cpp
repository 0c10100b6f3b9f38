#include "sim/GameView.h"

namespace qm {

namespace {

// The type check before the conversion is what keeps a wrong type from throwing. Numbers convert
// freely: 3.7 read as int gives 3.
template <typename T>
T Read(const nlohmann::ordered_json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    // The bool branch must come first, because bool also counts as arithmetic and would otherwise
    // accept numbers and reject true and false.
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return it->is_number() ? it->template get<T>() : fallback;
    } else {
        return it->is_string() ? it->template get<T>() : fallback;
    }
}

// Points into the given object, so the result must not outlive it. A member that is present but
// null gives a non-null pointer, which is why callers also test for an object or array.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

// "Canvas/Panels/Shop" gives "Shop", and a path without a slash is returned whole. The view refers
// to the control's own path string.
std::string_view ControlView::Name() const {
    const std::string_view p = path;
    const size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

GameView GameView::FromDump(const nlohmann::ordered_json& dump) {
    GameView v;
    if (!dump.is_object()) return v;
    v.gameLoaded = Read(dump, "gameLoaded", false);
    v.time = Read(dump, "time", 0.0);
    v.money = Read(dump, "money", 0.0f);
    v.gems = Read(dump, "gems", 0.0f);
    v.wave = Read(dump, "wave", 0);
    v.waveActive = Read(dump, "waveActive", false);
    v.timeScale = Read(dump, "timeScale", 1);
    v.gameOver = Read(dump, "gameOver", false);
    v.wallHealth = Read(dump, "wallHealth", 0.0f);
    v.maxWallHealth = Read(dump, "maxWallHealth", 0.0f);
    if (const auto* t = Member(dump, "tutorial"); t && t->is_object()) {
        v.tutorial.mode = Read(*t, "mode", false);
        v.tutorial.step = Read(*t, "step", 0);
        v.tutorial.target = Read(*t, "target", std::string());
        v.tutorial.dragTo = Read(*t, "dragTo", std::string());
        v.tutorial.nextPath = Read(*t, "nextPath", std::string());
    }
    if (const auto* enemies = Member(dump, "enemies"); enemies && enemies->is_object()) {
        // The wave spawner owns the wave counter and the running flag.
        v.wave = Read(*enemies, "wave", v.wave);
        v.waveActive = Read(*enemies, "waveActive", v.waveActive);
        v.enemiesOnField = Read(*enemies, "onField", 0);
        v.totalZombies = Read(*enemies, "totalZombies", -1);
        v.killedZombies = Read(*enemies, "killedZombies", -1);
        v.enemyKilled = Read(*enemies, "enemyKilled", -1);
    }
    if (const auto* list = Member(dump, "buildings"); list && list->is_array()) {
        for (const auto& b : *list) {
            if (!b.is_object()) continue;
            BuildingView building;
            building.type = Read(b, "type", Read(b, "name", std::string()));
            building.level = Read(b, "level", 1);
            building.active = Read(b, "active", true);
            building.slot = Read(b, "slot", -1);
            building.path = Read(b, "path", std::string());
            v.buildings.push_back(std::move(building));
        }
    }
    if (const auto* list = Member(dump, "slots"); list && list->is_array()) {
        for (const auto& s : *list) {
            if (!s.is_object()) continue;
            v.slots.push_back({Read(s, "index", 0), Read(s, "built", false), Read(s, "slotEnabled", true),
                               Read(s, "path", std::string()), Read(s, "shown", true)});
        }
    }
    if (const auto* popups = Member(dump, "popups"); popups && popups->is_object()) {
        if (const auto* shown = Member(*popups, "shown"); shown && shown->is_array())
            for (const auto& p : *shown)
                if (p.is_object()) v.popups.push_back({Read(p, "path", std::string()), Read(p, "closePath", std::string()), Read(p, "modal", true)});
    }
    if (const auto* list = Member(dump, "controls"); list && list->is_array()) {
        for (const auto& c : *list) {
            if (!c.is_object()) continue;
            v.controls.push_back(
                {Read(c, "path", std::string()), Read(c, "interactable", false), Read(c, "visible", false)});
        }
    }
    return v;
}

// Names can repeat in different panels, so the scan goes on past hidden matches and keeps the
// first of them in case no visible one follows.
const ControlView* GameView::Control(std::string_view name) const {
    const ControlView* hidden = nullptr;
    for (const ControlView& c : controls) {
        if (c.Name() != name) continue;
        if (c.visible) return &c;
        if (!hidden) hidden = &c;
    }
    return hidden;
}

const BuildingView* GameView::Building(std::string_view type) const {
    for (const BuildingView& b : buildings)
        if (b.type == type) return &b;
    return nullptr;
}

std::vector<const BuildingView*> GameView::Towers() const {
    std::vector<const BuildingView*> out;
    for (const BuildingView& b : buildings)
        if (b.type == "Tower") out.push_back(&b);
    return out;
}

// Towers of levels 1, 1 and 3 give {0, 2, 0, 1}, and no towers give {0}. A level below 1 is
// counted as level 1, which keeps element 0 at zero and the index from going negative.
std::vector<int> GameView::TowersByLevel() const {
    std::vector<int> counts(1, 0);
    for (const BuildingView* t : Towers()) {
        const int level = t->level < 1 ? 1 : t->level;
        if (static_cast<size_t>(level) >= counts.size()) counts.resize(level + 1, 0);
        ++counts[level];
    }
    return counts;
}

}  // namespace qm
