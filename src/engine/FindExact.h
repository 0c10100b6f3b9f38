#pragma once
// GetComponent for final component classes by exact type: a type comparison instead of a
// dynamic_cast that must search the class tree, for the UI searches that run every frame.

#include "engine/SceneObject.h"

#include <type_traits>
#include <typeinfo>

namespace qm {

template <typename T>
T* FindExact(const SceneObject& object) {
    static_assert(std::is_final_v<T>, "only a final class has no subclasses to miss");
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace qm
