#pragma once
// The pattern every object pool follows: filled from a recipe, first-fit reuse of inactive objects,
// growth by one copy of the first matching recipe item. The owners (the zombie and worker spawners,
// the general pooler) keep the lists; this class only works on them.

#include "enemies/ObjectPoolItem.h"

#include "engine/Handle.h"

#include <string_view>
#include <vector>

namespace qm {

class ObjectPool {
public:
    /// What a request's key is compared with: the object's name (spawner pools) or its tag.
    enum class Key { Name, Tag };

    /// Replaces `pooled` with amountToPool inactive copies of each item, in recipe order, made under
    /// `parent` (nullptr: the top level of the scene).
    static void Fill(const std::vector<ObjectPoolItem>& items, std::vector<ObjectRef>& pooled, World& world,
                     SceneObject* parent);
    /// The earliest-made inactive object whose key matches; else one new inactive copy of the first
    /// recipe item whose template matches, appended; else nullptr. The object is handed out inactive.
    static SceneObject* Get(const std::vector<ObjectPoolItem>& items, std::vector<ObjectRef>& pooled,
                            std::string_view key, Key by, World& world, SceneObject* parent);
    /// An inactive copy of `original` under `parent`; no Awake or OnEnable runs until it is activated.
    static SceneObject* MakeInactiveCopy(const SceneObject& original, World& world, SceneObject* parent);

private:
    static bool Matches(const SceneObject& object, std::string_view key, Key by);
};

}  // namespace qm
