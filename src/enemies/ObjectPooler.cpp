#include "enemies/ObjectPooler.h"

#include "enemies/ObjectPool.h"

#include "engine/World.h"

namespace qm {

ObjectPooler::~ObjectPooler() {}

void ObjectPooler::Awake() {
    if (ObjectPooler* other = world().Single<ObjectPooler>(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    world().RegisterSingle(this);
}

void ObjectPooler::Start() {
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
