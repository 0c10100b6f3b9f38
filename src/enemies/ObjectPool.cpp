#include "enemies/ObjectPool.h"

#include "engine/Log.h"

namespace qm {

bool ObjectPool::Matches(const SceneObject& object, std::string_view key, Key by) {
    return (by == Key::Name ? object.name : object.tag) == key;
}

SceneObject* ObjectPool::MakeInactiveCopy(const SceneObject& original, World& world, SceneObject* parent) {
    // A template is copied from its inactive form so that the copy's components wake only when the pool
    // hands it out, not at fill time under an active container. Toggling a template runs no callbacks.
    if (!original.IsTemplate()) {
        SceneObject* copy = world.Instantiate(original, parent);
        copy->SetActive(false);
        return copy;
    }
    auto& source = const_cast<SceneObject&>(original);
    const bool wasActive = source.activeSelf();
    source.SetActive(false);
    SceneObject* copy = world.Instantiate(source, parent);
    source.SetActive(wasActive);
    return copy;
}

void ObjectPool::Fill(const std::vector<ObjectPoolItem>& items, std::vector<ObjectRef>& pooled, World& world,
                      SceneObject* parent) {
    pooled.clear();
    for (const ObjectPoolItem& item : items) {
        const SceneObject* original = item.objectToPool.Get();
        if (!original) {
            LogWarning("object pool: a recipe item has no template; skipped");
            continue;
        }
        for (int i = 0; i < item.amountToPool; ++i)
            pooled.emplace_back(MakeInactiveCopy(*original, world, parent));
    }
}

SceneObject* ObjectPool::Get(const std::vector<ObjectPoolItem>& items, std::vector<ObjectRef>& pooled,
                             std::string_view key, Key by, World& world, SceneObject* parent) {
    for (const ObjectRef& ref : pooled) {
        SceneObject* object = ref.Get();
        // An object destroyed behind the pool's back reads empty and is passed over.
        if (object && !object->activeInHierarchy() && !object->IsBeingDestroyed() &&
            Matches(*object, key, by))
            return object;
    }
    for (const ObjectPoolItem& item : items) {
        const SceneObject* original = item.objectToPool.Get();
        if (!original || !Matches(*original, key, by)) continue;
        SceneObject* copy = MakeInactiveCopy(*original, world, parent);
        pooled.emplace_back(copy);
        return copy;
    }
    return nullptr;
}

}  // namespace qm
