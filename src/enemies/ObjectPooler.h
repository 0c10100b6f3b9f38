#pragma once
// The general pool of the game scene (bullets): objects looked up by tag, made at the top level of
// the scene when the pooler starts. One per scene, found in its world's registry.

#include "engine/FieldTable.h"
#include "enemies/ObjectPoolItem.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string_view>
#include <vector>

namespace qm {

class ObjectPooler : public ComponentOf<ObjectPooler> {
public:

    ObjectPooler() = default;
    ObjectPooler(const ObjectPooler& other) : ComponentOf(other) { CopyFields(*this, other); }
    ~ObjectPooler() override;

    std::vector<ObjectPoolItem> itemsToPool;
    std::vector<ObjectRef> pooledObjects;

    template <typename V>
    static void Fields(V& v) {
        v.Value("itemsToPool", &ObjectPooler::itemsToPool);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// An inactive object whose tag is `tag`; grows the pool by one when all are in use. Nullptr when
    /// no recipe item has that tag.
    SceneObject* GetPooledObject(std::string_view tag);
};

}  // namespace qm
