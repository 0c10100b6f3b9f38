/*
 * Builds the JSON state by letting registered providers write into one shared object, between the
 * frame, time and scene members set first and the engine counts and scene tree set last. The full
 * dump runs each provider; the filtered one skips those whose declared members were not asked for.
 */
#include "engine/StateDump.h"

#include <algorithm>

#include "engine/World.h"

namespace qm {

// Tokens count up from 1 and are not handed out again, so removing one twice cannot hit a later
// provider.
int StateDump::Add(Provider provider, std::vector<std::string> members) {
    providers_.push_back({nextToken_, std::move(provider), std::move(members)});
    return nextToken_++;
}

void StateDump::Remove(int token) {
    std::erase_if(providers_, [token](const Entry& e) { return e.token == token; });
}

namespace {
nlohmann::ordered_json NodeJson(const SceneObject& object) {
    nlohmann::ordered_json node;
    node["name"] = object.name;
    node["active"] = object.activeSelf();
    if (object.childCount() > 0) {
        // The reference points into node, so no other member may be added to node while the loop
        // fills the array.
        auto& children = node["children"] = nlohmann::ordered_json::array();
        for (const SceneObject* child : object.Children()) children.push_back(NodeJson(*child));
    }
    return node;
}
}  // namespace

nlohmann::ordered_json StateDump::SceneTree(const World& world) {
    auto tree = nlohmann::ordered_json::array();
    for (const SceneObject* root : world.Roots()) tree.push_back(NodeJson(*root));
    return tree;
}

nlohmann::ordered_json StateDump::Engine(const World& world) {
    nlohmann::ordered_json engine;
    engine["objects"] = world.ObjectCount();
    engine["templates"] = world.TemplateObjectCount();
    engine["routines"] = world.routines().Count();
    engine["invokes"] = world.invokes().Count();
    return engine;
}

nlohmann::ordered_json StateDump::Build(const World& world) const {
    nlohmann::ordered_json state;
    state["frame"] = world.time().frameCount;
    state["time"] = world.time().time;
    state["scene"] = world.sceneName();
    // Providers see what earlier ones wrote and may change it, so their order matters.
    for (const auto& entry : providers_) entry.provider(world, state);
    state["engine"] = Engine(world);
    state["tree"] = SceneTree(world);
    return state;
}

nlohmann::ordered_json StateDump::Build(const World& world, std::span<const std::string_view> members) const {
    const auto named = [&](std::string_view member) {
        return std::find(members.begin(), members.end(), member) != members.end();
    };
    nlohmann::ordered_json state;
    state["frame"] = world.time().frameCount;
    state["time"] = world.time().time;
    state["scene"] = world.sceneName();
    // A chosen provider runs whole: one declaring "a" and "b" writes both when only "b" is asked
    // for.
    for (const auto& entry : providers_)
        if (entry.members.empty() || std::any_of(entry.members.begin(), entry.members.end(), named))
            entry.provider(world, state);
    if (named("engine")) state["engine"] = Engine(world);
    if (named("tree")) state["tree"] = SceneTree(world);
    return state;
}

}  // namespace qm
