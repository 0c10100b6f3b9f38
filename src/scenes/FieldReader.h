#pragma once
// Reads the fields a component lists in its field table (engine/FieldTable.h) from its scene
// content: values through ComponentFields, scene paths and template names through SceneLinks.

#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "scenes/ComponentFields.h"
#include "scenes/SceneLinks.h"

#include <type_traits>
#include <vector>

namespace qm {

namespace detail {

template <typename T>
struct FieldReader {
    T& component;
    ComponentFields& fields;
    SceneLinks& links;
    const SceneObject& owner;

    template <typename M, typename C>
    void Value(const char* name, M C::* m) {
        fields.Read(name, component.*m);
    }
    template <typename M, typename C>
    void Link(const char* name, M C::* m) {
        M& out = component.*m;
        if constexpr (std::is_same_v<M, ObjectRef>)
            links.Object(out, fields, name, owner);
        else if constexpr (std::is_same_v<M, std::vector<ObjectRef>>)
            links.Objects(out, fields, name, owner);
        else if constexpr (requires { out.emplace_back(); })
            links.Components(out, fields, name, owner);
        else
            links.Component(out, fields, name, owner);
    }
    template <typename M, typename C>
    void Template(const char* name, M C::* m) {
        M& out = component.*m;
        if constexpr (std::is_same_v<M, ObjectRef>)
            links.Template(out, fields, name, owner);
        else
            links.Templates(out, fields, name, owner);
    }
    template <typename M, typename C>
    void Copied(M C::*) {}
};

}  // namespace detail

/// Reads every field `T::Fields` lists; the caller ends with fields.CheckAllUsed().
template <typename T>
void ReadFields(T& component, ComponentFields& fields, SceneLinks& links, const SceneObject& owner) {
    detail::FieldReader<T> reader{component, fields, links, owner};
    T::Fields(reader);
}

/// Registers the reader of a component whose content is exactly its field table.
template <typename T>
void RegisterFieldReader(ComponentRegistry& registry, SceneLinks& links, const char* type) {
    registry.Register(type, [&links](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        ReadFields(*o.AddComponent<T>(), f, links, o);
        f.CheckAllUsed();
    });
}

}  // namespace qm
