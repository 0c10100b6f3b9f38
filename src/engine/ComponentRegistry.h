#pragma once
// Makes components from scene content by type name. Each component type that scene files may name
// registers a reader that adds the component to an object and sets its fields from the JSON.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

class SceneObject;

/// A scene content fault: the content path ("objects[2].children[0].components[1]") and the reason.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ComponentRegistry {
public:
    using Reader = std::function<void(SceneObject& object, const nlohmann::ordered_json& fields)>;

    void Register(const std::string& type, Reader reader);
    bool Has(const std::string& type) const { return readers_.count(type) > 0; }
    /// Every registered type name, in name order.
    std::vector<std::string> Types() const;
    /// Throws ContentError for an unknown type.
    void Add(SceneObject& object, const std::string& type, const nlohmann::ordered_json& fields) const;

private:
    std::map<std::string, Reader> readers_;
};

}  // namespace qm
