/*
 * Fills the tag-keyed pool in Start, after Awake has claimed the world's single slot, and serves
 * requests from it.
 */
#include "enemies/ObjectPooler.h"

#include "enemies/ObjectPool.h"

#include "engine/World.h"

namespace qm {

ObjectPooler::~ObjectPooler() {}

void ObjectPooler::Awake() {
    if (!world().ClaimSingleOrLeave(this)) return;
}

void ObjectPooler::Start() {
    // A duplicate pooler stops here, or it would fill a second set of copies.
    if (world().Single<ObjectPooler>() != this) return;
    ObjectPool::Fill(itemsToPool, pooledObjects, world(), nullptr);
}

void ObjectPooler::OnDestroy() {
    world().UnregisterSingle(this);
}

SceneObject* ObjectPooler::GetPooledObject(std::string_view tag) {
    return ObjectPool::Get(itemsToPool, pooledObjects, tag, ObjectPool::Key::Tag, world(), nullptr);
}

}  // namespace qm
