#pragma once
// Builds scene objects from scene content files (assets/scenes/*.json).
//
//   { "templates": [ OBJECT... ], "objects": [ OBJECT... ] }
//   OBJECT: { "name": "Slot1", "tag": "", "layer": 0 or "MouseEvents", "active": true,
//             "position": [x, y, z], "scale": [x, y, z], "rotation": degrees,
//             "components": [ { "type": "BuildingSlot", ...fields } ],
//             "children": [ OBJECT... ] }
//   or an instance of a template: { "instance": "ZombieTemplate", "name": ..., "position": ... }
// Templates come first so objects can instance them; later templates may instance earlier ones.
// A top-level object may name "parent": "Path/To/Object", built earlier (also by another file), so a
// scene can be split over several files that are built in order into one world.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"

namespace qm {

class SceneContent {
public:
    explicit SceneContent(const ComponentRegistry& registry) : registry_(registry) {}

    /// Reads a scene file's text with the configuration's depth-limited reader (64 levels), so that
    /// content nested 100,000 deep is an error, not a stack overflow. Throws ContentError.
    static nlohmann::ordered_json Parse(std::string_view text);

    /// Builds everything in `content` into `world`. Throws ContentError naming the content path.
    void Build(World& world, const nlohmann::ordered_json& content);
    /// Builds one object (and its subtree) under `parent`.
    SceneObject* BuildObject(World& world, const nlohmann::ordered_json& object, SceneObject* parent,
                             const std::string& path, bool asTemplate = false);

    SceneObject* Template(const std::string& name) const;
    const std::map<std::string, SceneObject*>& templates() const { return templates_; }

private:
    void ApplyObjectFields(SceneObject& object, const nlohmann::ordered_json& fields, const std::string& path);

    const ComponentRegistry& registry_;
    std::map<std::string, SceneObject*> templates_;
};

/// Reads [x, y] or [x, y, z] (z defaults to `z`).
Vec3 ReadVec3(const nlohmann::ordered_json& value, float z = 0);

}  // namespace qm
