#pragma once
// Reads the fields a component lists in its field table (engine/FieldTable.h) from its scene
// content: values through ComponentFields, scene paths and template names through SceneLinks.

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldTable.h"
#include "engine/Handle.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "scenes/ComponentFields.h"
#include "scenes/SceneLinks.h"

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qm {

/// A sprite as scene content writes it: { "kind": "RoundedRect", "size": [w, h], "color": ..., ... }.
Sprite ReadSprite(const nlohmann::ordered_json& json);
/// Layer names: ["Default", "UI"].
LayerMask ReadLayerMask(const nlohmann::ordered_json& json, const char* key);
/// A popup's own animator controller (see PanelAnimation): reads "openSeconds" and "closeSeconds",
/// both above 0.
std::shared_ptr<AnimatorController> ReadPanelController(ComponentFields& f, float closeSeconds, bool closeIsTrigger);

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename T>
struct IsArray : std::false_type {};
template <typename E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};

struct FieldNoOp {
    template <typename... A>
    void operator()(A&&...) const {}
};

/// A table visitor that passes over every entry; a visitor derived from it names those it takes.
struct FieldPasser {
    template <typename... A>
    void Value(A&&...) {}
    template <typename... A>
    void Property(A&&...) {}
    template <typename... A>
    void Enum(A&&...) {}
    template <typename... A>
    void Link(A&&...) {}
    template <typename... A>
    void Template(A&&...) {}
    template <typename... A>
    void Group(A&&...) {}
    template <typename... A>
    void Panel(A&&...) {}
    template <typename... A>
    void Copied(A&&...) {}
    template <typename... A>
    void Require(A&&...) {}
};

/// Runs the table's Require checks on a component once it is read.
template <typename T>
struct FieldChecker : FieldPasser {
    explicit FieldChecker(T& checked) : component(checked) {}
    T& component;
    template <typename M, typename C>
    void Group(const char*, M C::* m) {
        using G = std::remove_reference_t<decltype(component.*m)>;
        FieldChecker<G> inner(component.*m);
        G::Fields(inner);
    }
    template <typename Check>
    void Require(Check check, const char* message) {
        if (!check(component)) throw ContentError(message);
    }
};

inline Animator* AddPanelAnimator(SceneObject& owner, ComponentFields& fields, PanelAnimation panel) {
    auto* animator = owner.AddComponent<Animator>(ReadPanelController(fields, panel.closeSeconds, panel.closeIsTrigger));
    if (panel.realTime) animator->updateMode = Animator::UpdateMode::UnscaledTime;
    return animator;
}

/// Adds the panel animators that come before their component, in table order.
struct PanelsFirst : FieldPasser {
    PanelsFirst(ComponentFields& read, SceneObject& on) : fields(read), owner(on) {}
    ComponentFields& fields;
    SceneObject& owner;
    std::vector<Animator*> made;
    template <typename M, typename C>
    void Panel(M C::*, PanelAnimation panel) {
        if (panel.addedFirst) made.push_back(AddPanelAnimator(owner, fields, panel));
    }
};

template <typename T>
struct FieldReader {
    T& component;
    ComponentFields& fields;
    SceneLinks& links;
    SceneObject& owner;
    std::string prefix;  // a group's: its fields are named prefix + name
    std::vector<Animator*>* madeFirst = nullptr;  // PanelsFirst's, taken in order

    std::string Key(const char* name) const { return prefix + name; }

    template <typename M, typename C>
    void Value(const char* name, M C::* m) {
        const std::string key = Key(name);
        if (const nlohmann::ordered_json* value = fields.Take(key.c_str())) Read(*value, key.c_str(), component.*m);
    }
    template <typename M, typename C, typename Set>
    void Value(const char* name, M C::* m, Set set) {
        M value = component.*m;
        Read(name, value);
        (component.*set)(value);
    }
    template <typename Get, typename Set>
    void Property(const char* name, Get get, Set set) {
        std::decay_t<decltype((component.*get)())> value = (component.*get)();
        Read(name, value);
        (component.*set)(value);
    }
    template <typename M, typename C, typename Choices>
    void Enum(const char* name, M C::* m, const Choices& choices) {
        fields.ReadChoice(Key(name).c_str(), component.*m, choices);
    }
    template <typename M, typename C>
    void Link(const char* name, M C::* m) {
        const std::string key = Key(name);
        M& out = component.*m;
        if constexpr (std::is_same_v<M, ObjectRef>)
            links.Object(out, fields, key.c_str(), owner);
        else if constexpr (std::is_same_v<M, std::vector<ObjectRef>>)
            links.Objects(out, fields, key.c_str(), owner);
        else if constexpr (requires { out.emplace_back(); })
            links.Components(out, fields, key.c_str(), owner);
        else
            links.Component(out, fields, key.c_str(), owner);
    }
    template <typename M, typename C>
    void Template(const char* name, M C::* m) {
        const std::string key = Key(name);
        M& out = component.*m;
        if constexpr (std::is_same_v<M, ObjectRef>)
            links.Template(out, fields, key.c_str(), owner);
        else
            links.Templates(out, fields, key.c_str(), owner);
    }
    template <typename M, typename C>
    void Group(const char* name, M C::* m) {
        FieldReader<M> inner{component.*m, fields, links, owner, Key(name), madeFirst};
        M::Fields(inner);
    }
    template <typename M, typename C>
    void Panel(M C::* m, PanelAnimation panel) {
        Animator* animator = nullptr;
        if (panel.addedFirst && madeFirst && !madeFirst->empty()) {
            animator = madeFirst->front();
            madeFirst->erase(madeFirst->begin());
        } else {
            animator = AddPanelAnimator(owner, fields, panel);
        }
        (component.*m).Reset(animator);
    }
    template <typename M, typename C>
    void Copied(M C::*) {}
    template <typename Check>
    void Require(Check, const char*) {}

private:
    template <typename V>
    void Read(const char* name, V& out) {
        const std::string key = Key(name);
        if (const nlohmann::ordered_json* value = fields.Take(key.c_str())) Read(*value, key.c_str(), out);
    }
    /// One value of content: a sprite, a record with its own table, a list of values, or what
    /// ComponentFields converts.
    template <typename V>
    void Read(const nlohmann::ordered_json& value, const char* key, V& out) {
        if constexpr (std::is_same_v<V, Sprite>) {
            out = ReadSprite(value);
        } else if constexpr (std::is_same_v<V, LayerMask>) {
            out = ReadLayerMask(value, key);
        } else if constexpr (IsVector<V>::value || IsArray<V>::value) {
            if (!value.is_array()) throw ContentError(std::string("\"") + key + "\" must be an array, found " + value.dump());
            if constexpr (IsVector<V>::value) {
                // Sized first: references in the elements are filled in place, possibly later.
                out.clear();
                out.resize(value.size());
            } else if (value.size() != out.size()) {
                throw ContentError(std::string("\"") + key + "\" must hold " + std::to_string(out.size()) +
                                   " elements, found " + value.dump());
            }
            for (size_t i = 0; i < value.size(); ++i) Read(value[i], key, out[i]);
        } else if constexpr (requires(FieldReader<V>& r) { V::Fields(r); }) {
            ComponentFields inner(value);
            FieldReader<V> reader{out, inner, links, owner, {}, nullptr};
            V::Fields(reader);
            inner.CheckAllUsed();
            FieldChecker<V> checker(out);
            V::Fields(checker);
        } else {
            ComponentFields::Convert(value, key, out);
        }
    }
};

}  // namespace detail

/// Reads every field `T::Fields` lists; the caller ends with fields.CheckAllUsed(), then CheckFields.
/// A component without a table has no fields. `madeFirst`: the animators PanelsFirst added.
template <typename T>
void ReadFields(T& component, ComponentFields& fields, SceneLinks& links, SceneObject& owner,
                std::vector<Animator*>* madeFirst = nullptr) {
    detail::FieldReader<T> reader{component, fields, links, owner, {}, madeFirst};
    if constexpr (requires { T::Fields(reader); }) T::Fields(reader);
}

/// Runs the Require checks of `T::Fields` on a component once its content is read.
template <typename T>
void CheckFields(T& component) {
    detail::FieldChecker<T> checker(component);
    if constexpr (requires { T::Fields(checker); }) T::Fields(checker);
}

/// Registers the reader of a component whose content is its field table; `custom(component, fields,
/// object)`, when given, reads what only this component has, after the table.
template <typename T, typename Custom = detail::FieldNoOp>
void RegisterFieldReader(ComponentRegistry& registry, SceneLinks& links, const char* type, Custom custom = {}) {
    registry.Register(type, [&links, custom](SceneObject& o, const nlohmann::ordered_json& json) {
        ComponentFields f(json);
        detail::PanelsFirst first(f, o);
        if constexpr (requires { T::Fields(first); }) T::Fields(first);
        T& component = *o.AddComponent<T>();
        ReadFields(component, f, links, o, &first.made);
        custom(component, f, o);
        f.CheckAllUsed();
        CheckFields(component);
    });
}

}  // namespace qm
