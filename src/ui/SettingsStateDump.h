#pragma once
// The dump's "language" (the locale the lookup uses) and "settings" (the settings menu: shown, the
// saved switches, the language list's path and, per language, the row to tap once it is open).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class SettingsStateDump {
public:
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"language", "settings"};
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
