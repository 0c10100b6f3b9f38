#pragma once
// The dump's "language" (the locale the lookup uses) and "settings" (the settings menu: shown, the
// saved switches, the language list's path and, per language, the row to tap once it is open).

#include <nlohmann/json.hpp>

namespace qm {

class World;

class SettingsStateDump {
public:
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
