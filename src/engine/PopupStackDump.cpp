/*
 * Copies what the popup stack holds into JSON, reading the world without changing it.
 */
#include "engine/PopupStackDump.h"

#include "engine/Popup.h"
#include "engine/PopupStack.h"
#include "engine/SceneObject.h"

namespace qm {

void PopupStackDump::Write(const World& world, nlohmann::ordered_json& state) {
    const PopupStack* stack = PopupStack::Find(world);
    using Json = nlohmann::ordered_json;
    // All four keys exist from the start, so a world without a popup stack still gets a complete,
    // empty entry.
    Json out = {{"top", ""}, {"stack", Json::array()}, {"queued", Json::array()}, {"shown", Json::array()}};
    if (stack) {
        if (const Popup* top = stack->Top()) out["top"] = top->gameObject().name;
        // One pass fills both arrays, so the same index in "stack" and "shown" means the same
        // popup.
        for (const Popup* p : stack->Shown()) {
            out["stack"].push_back(p->gameObject().name);
            const SceneObject* closer = p->Closer();
            out["shown"].push_back({{"name", p->gameObject().name},
                                    {"path", p->gameObject().UniquePath()},
                                    {"modal", p->modal},
                                    {"closePath", closer ? closer->UniquePath() : std::string()}});
        }
        for (const std::string& name : stack->QueuedNames()) out["queued"].push_back(name);
    }
    // Replaces any earlier "popups" value.
    state["popups"] = std::move(out);
}

}  // namespace qm
