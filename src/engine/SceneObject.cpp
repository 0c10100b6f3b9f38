/*
 * Answers questions about one node and its surroundings, reaching the parent and children by id
 * through the world on each use. Changes that affect activation or registration go to the world's
 * SceneTree, while sibling order and local values are changed here. World placements are made
 * lazily: a write marks the node and its subtree stale, and the next read brings the parents up to
 * date first, then compares versions and local values before composing anything.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace qm {

SceneObject::SceneObject(World& world, ObjectId id, std::string objectName)
    : name(std::move(objectName)), world_(&world), id_(id) {}

void SceneObject::SetActive(bool active) { world_->tree().SetActive(*this, active); }

SceneObject* SceneObject::parent() const { return parent_.IsNull() ? nullptr : world_->Get(parent_); }

const std::vector<ObjectId>& SceneObject::ChildIds() const {
    if (childrenStale_) world_->tree().DropFreed(*this);
    return children_;
}

SceneObject* SceneObject::GetChild(size_t index) const {
    const std::vector<ObjectId>& ids = ChildIds();
    return index < ids.size() ? world_->Get(ids[index]) : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    // children_ is read directly and may still hold ids of freed children; the null check leaves
    // them out, so the result can be shorter than the reserve.
    out.reserve(children_.size());
    for (ObjectId id : children_)
        if (SceneObject* c = world_->Get(id)) out.push_back(c);
    return out;
}

int SceneObject::GetSiblingIndex() const {
    const auto& siblings = world_->tree().SiblingsOf(*this);
    auto it = std::find(siblings.begin(), siblings.end(), id_);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = world_->tree().SiblingsOf(*this);
    auto it = std::find(siblings.begin(), siblings.end(), id_);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The range is taken after the erase, so index counts places among the other siblings: with
    // four siblings in all, 9 becomes 3 and puts the object last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, id_);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // Moving under itself or a descendant would close a loop, and the walks up through parent()
    // would never end.
    if (newParent == parent() || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    // Read before the move, because afterwards Position() would be composed under the new parent.
    const Vec3 worldPosition = Position();
    if (!world_->tree().SetParent(*this, newParent)) return;
    if (worldPositionStays) SetPosition(worldPosition);
}

namespace {

// "Name[k]": the name and k; none for a segment of another form.
bool SplitIndexed(std::string_view segment, std::string_view& name, size_t& index) {
    const size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0 || segment.back() != ']' || open + 2 >= segment.size())
        return false;
    size_t k = 0;
    for (size_t i = open + 1; i + 1 < segment.size(); ++i) {
        const char c = segment[i];
        // Checking k before it grows keeps it at 1000009 or below, so a long run of digits cannot
        // overflow.
        if (c < '0' || c > '9' || k > 100000) return false;
        k = k * 10 + static_cast<size_t>(c - '0');
    }
    name = segment.substr(0, open);
    index = k;
    return true;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    // An empty path gives this object itself; a segment without a match sets current to null and
    // ends the walk.
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (ObjectId id : current->children_) {
            const SceneObject* c = world_->Get(id);
            if (c && c->name == part) {
                next = c;
                break;
            }
        }
        std::string_view name;
        size_t index = 0;
        if (!next && SplitIndexed(part, name, index)) {
            for (ObjectId id : current->children_) {
                const SceneObject* c = world_->Get(id);
                if (!c || c->name != name) continue;
                // index counts down over the children of that name: for "Tower[2]" it goes 2, 1, 0
                // and the third is taken.
                if (index == 0) {
                    next = c;
                    break;
                }
                --index;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

std::string SceneObject::Path() const {
    std::string out = name;
    for (const SceneObject* p = parent(); p; p = p->parent()) out = p->name + "/" + out;
    return out;
}

std::string SceneObject::UniquePath() const {
    std::string out;
    for (const SceneObject* o = this; o; o = o->parent()) {
        std::string segment = o->name;
        if (const SceneObject* p = o->parent()) {
            size_t earlier = 0;
            // Only siblings ahead of this one count; ids of freed children resolve to null and add
            // nothing, which matches how Find counts.
            for (ObjectId id : p->children_) {
                if (id == o->id_) break;
                if (const SceneObject* c = world_->Get(id); c && c->name == o->name) ++earlier;
            }
            if (earlier > 0) segment += "[" + std::to_string(earlier) + "]";
        }
        out = out.empty() ? segment : segment + "/" + out;
    }
    return out;
}

const WorldTransform& SceneObject::Placement() const {
    TransformCache& cache = transform_;
    if (!placementStale_) return cache.world;
    const SceneObject* p = parent();
    const WorldTransform* above = nullptr;
    uint64_t parentVersion = 0;
    if (p) {
        above = &p->Placement();
        parentVersion = p->transform_.version;
    }
    placementStale_ = false;
    // Moving x from 1 to 5 and back to 1 between two reads ends here: the version stays, so the
    // children need no remake either. Real versions start at 1, which leaves parentVersion 0 to
    // mean no parent.
    if (cache.version != 0 && cache.parentVersion == parentVersion && cache.localPosition == localPosition_ &&
        cache.localRotation == localRotation_ && cache.localScale == localScale_)
        return cache.world;
    static const WorldTransform kRoot{};
    cache.world = (above ? *above : kRoot).Compose(localPosition_, localRotation_, localScale_);
    cache.localPosition = localPosition_;
    cache.localRotation = localRotation_;
    cache.localScale = localScale_;
    cache.parentVersion = parentVersion;
    // The new version differs from the parentVersion the children saved, so they compose again at
    // their next read.
    cache.version = world_->tree().NewTransformVersion();
    return cache.world;
}

void SceneObject::InvalidatePlacement() {
    // Stopping here relies on a fresh child having fresh parents, which Placement() ensures by
    // updating the parent first.
    if (placementStale_) return;
    placementStale_ = true;
    for (ObjectId id : children_)
        if (SceneObject* child = world_->Get(id)) child->InvalidatePlacement();
}

void SceneObject::SetPosition(Vec3 worldPosition) {
    const SceneObject* p = parent();
    if (!p) {
        SetLocalPosition(worldPosition);
        return;
    }
    const WorldTransform& above = p->Placement();
    // Depth is a plain offset: world z 5 under a parent at z 3 is stored as 2.
    SetLocalPosition(Vec3{above.ApplyInverse(worldPosition.xy()), worldPosition.z - above.z});
}

void SceneObject::Attach(std::unique_ptr<Component> component) { world_->tree().Attach(*this, std::move(component)); }

}  // namespace qm
