#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace qm {

SceneObject::SceneObject(World& world, ObjectId id, std::string objectName)
    : name(std::move(objectName)), world_(&world), id_(id) {}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const SceneObject* p = parent();
    const bool shouldBe = activeSelf_ && !isTemplate_ && (p ? p->activeInHierarchy_ : true);
    if (shouldBe == activeInHierarchy_) return;
    if (shouldBe)
        world_->Activate(*this);
    else
        world_->Deactivate(*this);
}

SceneObject* SceneObject::parent() const { return parent_.IsNull() ? nullptr : world_->Get(parent_); }

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < children_.size() ? world_->Get(children_[index]) : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (ObjectId id : children_)
        if (SceneObject* c = world_->Get(id)) out.push_back(c);
    return out;
}

int SceneObject::GetSiblingIndex() const {
    const auto& siblings = parent() ? parent()->children_ : world_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), id_);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent() ? parent()->children_ : world_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), id_);
    if (it == siblings.end()) return;
    siblings.erase(it);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, id_);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent() || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
    const Vec3 worldPosition = Position();
    world_->Unlink(this);
    world_->Link(this, newParent);
    if (worldPositionStays) SetPosition(worldPosition);
    RefreshActiveInHierarchy();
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

Vec3 SceneObject::LossyScale() const {
    Vec3 s = localScale;
    for (const SceneObject* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

float SceneObject::Rotation() const {
    float r = localRotation;
    for (const SceneObject* p = parent(); p; p = p->parent()) r += p->localRotation;
    return r;
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    const Vec3 scale = LossyScale();
    const float rad = Rotation() * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 scaled{local.x * scale.x, local.y * scale.y};
    return Position().xy() + Vec2{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c};
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    const Vec3 scale = LossyScale();
    const float rad = -Rotation() * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 d = world - Position().xy();
    const Vec2 r{d.x * c - d.y * s, d.x * s + d.y * c};
    return {scale.x != 0 ? r.x / scale.x : 0, scale.y != 0 ? r.y / scale.y : 0};
}

Vec3 SceneObject::Position() const {
    const SceneObject* p = parent();
    if (!p) return localPosition;
    const Vec2 xy = p->TransformPoint(localPosition.xy());
    return {xy, p->Position().z + localPosition.z};
}

void SceneObject::SetPosition(Vec3 worldPosition) {
    const SceneObject* p = parent();
    if (!p) {
        localPosition = worldPosition;
        return;
    }
    localPosition = Vec3{p->InverseTransformPoint(worldPosition.xy()), worldPosition.z - p->Position().z};
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (!isTemplate_) world_->RegisterComponent(raw);
    if (activeInHierarchy_) {
        raw->awakened_ = true;
        raw->Awake();
        if (raw->enabled_ && activeInHierarchy_ && !raw->onEnableCalled_) world_->EnableComponent(*raw);
    }
}

}  // namespace qm
