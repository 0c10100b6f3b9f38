#pragma once
// A reference to a scene object or one of its components that reads empty once the object is
// destroyed, even after its slot was reused, and once its world is gone. "No longer exists" in the
// game rules is exactly !handle.

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            world_ = {};
            id_ = {};
            return;
        }
        const SceneObject& object = ObjectOf(*target);
        world_ = object.world().ref();
        id_ = object.id();
    }
    T* Get() const {
        const World* world = World::Live(world_);
        return world && world->IsAlive(id_) ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId id() const { return id_; }

private:
    static const SceneObject& ObjectOf(const T& target) {
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            return target;
        } else {
            return target.gameObject();
        }
    }
    WorldRef world_{};
    ObjectId id_{};
    T* ptr_ = nullptr;
};

using ObjectRef = Handle<SceneObject>;

}  // namespace qm
