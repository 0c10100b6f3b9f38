/*
 * Keeps one reader per type name and runs it to build a component; registering a name again
 * replaces its reader.
 */
#include "engine/ComponentRegistry.h"

namespace qm {

void ComponentRegistry::Register(const std::string& type, Reader reader) { readers_[type] = std::move(reader); }

std::vector<std::string> ComponentRegistry::Types() const {
    std::vector<std::string> types;
    for (const auto& [type, reader] : readers_) types.push_back(type);
    return types;
}

void ComponentRegistry::Add(SceneObject& object, const std::string& type, const nlohmann::ordered_json& fields) const {
    auto it = readers_.find(type);
    // Thrown before any reader runs, so an unknown type leaves the object untouched.
    if (it == readers_.end()) throw ContentError("unknown component type '" + type + "'");
    it->second(object, fields);
}

}  // namespace qm
