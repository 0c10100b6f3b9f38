#pragma once
// The dump's "popups": `top` (the object name of the popup on top, "" when none), `stack` (the shown
// popups' names, bottom first), `queued` (the names of popups waiting to open by themselves, first
// first) and `shown` (per shown popup, bottom first: `name`, `path`, `modal`, `closePath`, the control
// that closes it, "" for none).

#include <nlohmann/json.hpp>

namespace qm {

class World;

class PopupStackDump {
public:
    static void Write(const World& world, nlohmann::ordered_json& state);
};

}  // namespace qm
