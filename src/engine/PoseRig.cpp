/*
 * Poses are computed from the rest transform that Bind stored, not from the part's current one, so
 * repeated calls do not add up. Each setter looks its part up first and does nothing without one.
 */
#include "engine/PoseRig.h"

#include "engine/SceneObject.h"

namespace qm {

void PoseRig::Bind(std::size_t index, SceneObject* part) {
    // Indices may be bound in any order: binding 3 first leaves 0 to 2 without a part.
    if (parts_.size() <= index) parts_.resize(index + 1);
    Rest& r = parts_[index];
    r.object.Reset(part);
    if (part) {
        r.position = part->localPosition();
        r.rotation = part->localRotation();
        r.scale = part->localScale();
    }
}

SceneObject* PoseRig::Part(std::size_t index) const {
    return index < parts_.size() ? parts_[index].object.Get() : nullptr;
}

void PoseRig::Reset(std::size_t index, bool scale) {
    SceneObject* o = Part(index);
    if (!o) return;
    // A non-null part proves the index is in range, which the unchecked access relies on.
    const Rest& r = parts_[index];
    o->SetLocalPosition(r.position);
    o->SetLocalRotation(r.rotation);
    if (scale) o->SetLocalScale(r.scale);
}

void PoseRig::Pose(std::size_t index, Vec2 offset, float rotation, float facing) {
    SceneObject* o = Part(index);
    if (!o) return;
    const Rest& r = parts_[index];
    // With rest x 2, offset x 0.5 and facing -1, x becomes 1.5; y is not mirrored.
    o->SetLocalPosition(Vec3{r.position.x + facing * offset.x, r.position.y + offset.y, r.position.z});
    o->SetLocalRotation(r.rotation + facing * rotation);
}

void PoseRig::Scale(std::size_t index, Vec2 scale) {
    SceneObject* o = Part(index);
    if (!o) return;
    const Vec3& rest = parts_[index].scale;
    o->SetLocalScale(Vec3{rest.x * scale.x, rest.y * scale.y, rest.z});
}

}  // namespace qm
