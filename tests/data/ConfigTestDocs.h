#pragma once
// Small configuration documents for the data tests.

#include <nlohmann/json.hpp>

#include <string>

namespace qm::test {

/// The smallest document that parses to true; tests change members of "game_data".
inline nlohmann::ordered_json MinimalDoc() {
    return nlohmann::ordered_json::parse(R"({"game_data": {
        "map": [{"terrain": "grass", "name": "First"}],
        "tower_level_upgrades": [5],
        "powerups": {},
        "waves_plan": {"1": [[0, "z1", 3]]},
        "daily_rewards": [],
        "quests": {}
    }})");
}

inline nlohmann::ordered_json WithSettings(nlohmann::ordered_json doc, float gold, float gems) {
    doc["game_data"]["settings"] = {{"starting_gold", gold},      {"starting_gems", gems},
                                    {"tower_build_time", 3},      {"reward_timer", 30},
                                    {"reward_gold_show", true},   {"reward_gems_show", false},
                                    {"reward_refill_show", true}, {"ingame_refill_show", false}};
    return doc;
}

inline std::string Text(const nlohmann::ordered_json& doc) { return doc.dump(); }

/// `text` in place of the member `key` of a minimal document, for literals that must stay as written.
inline std::string MinimalWith(const std::string& key, const std::string& text) {
    auto doc = MinimalDoc();
    doc["game_data"][key] = "@@";
    std::string out = doc.dump();
    const auto at = out.find("\"@@\"");
    return out.replace(at, 4, text);
}

}  // namespace qm::test
