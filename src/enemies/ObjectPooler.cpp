/*
 * The first pooler to wake claims the static pointer, later ones destroy themselves, and the
 * claimant's Start fills the lists that ObjectPool then searches by tag.
 */
#include "enemies/ObjectPooler.h"

#include "enemies/ObjectPool.h"

#include "engine/World.h"

namespace qm {

ObjectPooler* ObjectPooler::instance = nullptr;

ObjectPooler::~ObjectPooler() {
    if (instance == this) instance = nullptr;
}

void ObjectPooler::Awake() {
    if (instance != nullptr && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void ObjectPooler::Start() {
    // A duplicate turned away in Awake must not fill a pool of its own.
    if (instance != this) return;
    ObjectPool::Fill(itemsToPool, pooledObjects, world(), nullptr);
}

void ObjectPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

SceneObject* ObjectPooler::GetPooledObject(std::string_view tag) {
    return ObjectPool::Get(itemsToPool, pooledObjects, tag, ObjectPool::Key::Tag, world(), nullptr);
}

}  // namespace qm
