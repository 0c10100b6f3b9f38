#pragma once
// A node of the scene tree: name, tag, layer, own active flag, ordered children, a 2D transform with
// depth, and components in the order they were added.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ObjectId.h"
#include "engine/WorldTransform.h"

namespace qm {

class World;

class SceneObject {
public:
    SceneObject(World& world, ObjectId id, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }

    std::string name;
    std::string tag;
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Marked by Destroy; such objects skip Update and vanish at the end of the step.
    bool IsBeingDestroyed() const { return destroyPending_; }
    /// Takes part in the running game now: active in the hierarchy and not marked for destruction.
    /// The step, the schedulers, the animators, the renderer, the UI and the layouts all ask this.
    bool TakesPart() const { return activeInHierarchy_ && !destroyPending_; }
    bool IsTemplate() const { return isTemplate_; }
    /// Kept across scene loads (World::DontDestroyOnLoad).
    bool survivesSceneLoad() const { return survivesSceneLoad_; }

    // Hierarchy. Child order is significant: scans of buildings and zombies follow it.
    SceneObject* parent() const;
    size_t childCount() const { return ChildIds().size(); }
    SceneObject* GetChild(size_t index) const;
    std::vector<SceneObject*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Re-parents under `newParent` (nullptr: a root). With worldPositionStays the world position is kept.
    /// A template stays in template trees and a live object in live ones (a move across is refused).
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    /// Finds a descendant by a relative path of child names, "Panel/Button/Label". Among children of
    /// one name the first is taken; "Tower[2]" takes the third child named "Tower" (a child whose
    /// name is the segment itself comes first).
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    /// "Root/Child/Grandchild".
    std::string Path() const;
    /// Path() with "[k]" after each name that k earlier siblings share, so that Find and
    /// World::FindByPath reach exactly this object: "Field/Buildings/Tower[1]".
    std::string UniquePath() const;

    // Transform. Rotation is in degrees around the depth axis. Setting a value that differs marks
    // this object's placement and its descendants' stale.
    const Vec3& localPosition() const { return localPosition_; }
    const Vec3& localScale() const { return localScale_; }
    float localRotation() const { return localRotation_; }
    // A value equal to the one held cannot change the placement (the cache compares so too).
    void SetLocalPosition(Vec3 position) {
        if (!placementStale_ && !(position == localPosition_)) InvalidatePlacement();
        localPosition_ = position;
    }
    void SetLocalScale(Vec3 scale) {
        if (!placementStale_ && !(scale == localScale_)) InvalidatePlacement();
        localScale_ = scale;
    }
    void SetLocalRotation(float degrees) {
        if (!placementStale_ && !(degrees == localRotation_)) InvalidatePlacement();
        localRotation_ = degrees;
    }
    /// The placement composed from the root down; cached: a read costs nothing more while nothing
    /// on the way to the root changed, and is made again (from the stale parents down) only when
    /// this object's local values or a parent's placement changed since.
    const WorldTransform& Placement() const;
    Vec3 Position() const {
        const WorldTransform& t = Placement();
        return {t.origin, t.z};
    }
    void SetPosition(Vec3 worldPosition);
    void SetPosition(Vec2 worldPosition) { SetPosition(Vec3{worldPosition, Position().z}); }
    Vec2 Position2D() const { return Placement().origin; }
    Vec3 LossyScale() const { return Placement().lossyScale; }
    float Rotation() const { return Placement().rotation; }
    Vec2 TransformPoint(Vec2 local) const { return Placement().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return Placement().ApplyInverse(world); }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first, this object first; inactive descendants only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (size_t i = 0; i < childCount(); ++i)
            if (auto* t = GetChild(i)->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class SceneTree;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (size_t i = 0; i < childCount(); ++i) GetChild(i)->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    /// The children's ids without the entries of children freed by a flush still running.
    const std::vector<ObjectId>& ChildIds() const;

    /// Marks the placement stale here and below; a stale object's descendants are all stale already.
    void InvalidatePlacement();

    // What the cached placement was made from: the local values and the parent's placement version.
    // A stale placement is checked against them (and made again only if they changed), so that the
    // same values give the same bits whatever the order of writes and reads.
    struct TransformCache {
        WorldTransform world;
        Vec3 localPosition{};
        Vec3 localScale{1, 1, 1};
        float localRotation = 0;
        uint64_t parentVersion = 0;
        uint64_t version = 0;  // 0: never made
    };

    World* world_;
    ObjectId id_;
    ObjectId parent_{};
    // A flush leaves the ids of the children it frees here (they read as no object) and drops them
    // all at its end, or at the first read that counts or indexes them.
    mutable std::vector<ObjectId> children_;
    mutable bool childrenStale_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;    // marked: destroyed itself or under a destroyed parent
    bool destroyRequested_ = false;  // Destroy was called on this very object
    bool isTemplate_ = false;
    bool survivesSceneLoad_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    mutable bool placementStale_ = true;  // beside the values its setters compare, on one cache line
    mutable TransformCache transform_;
};

}  // namespace qm
