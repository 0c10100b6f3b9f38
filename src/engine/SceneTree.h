#pragma once
// The scene tree's changes and the lifecycle they cause, in one place: the arena of objects, linking
// and unlinking, activation and deactivation (Awake, OnEnable, OnDisable), the destroy marks and
// the end-of-step flush (OnDestroy, freeing), and the per-step Start, Update and LateUpdate passes.
//
// Callbacks may change the tree under a walk: walks go over snapshots of child ids and check each
// object again before they touch it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectId.h"

namespace qm {

class Component;
class InvokeScheduler;
class RoutineScheduler;
class SceneObject;
class World;

class SceneTree {
public:
    SceneTree(World& world, RoutineScheduler& routines, InvokeScheduler& invokes);
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;
    ~SceneTree();

    /// Inline: every handle's read comes here.
    SceneObject* Get(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object.get() : nullptr;
    }
    SceneObject* CreateObject(std::string name, SceneObject* parent);
    SceneObject* CreateTemplate(std::string name);
    /// Copies from a snapshot of the original's subtree, so a copy placed inside it is not copied again.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);

    /// The object's place among its siblings (roots or templates for an object without a parent).
    std::vector<ObjectId>& SiblingsOf(const SceneObject& object);
    /// Drops the entries of freed children from the object's list (see SceneObject::children_).
    void DropFreed(const SceneObject& object);
    /// Refused (logged, false) across the template boundary: a template and a live object never
    /// share a tree.
    bool SetParent(SceneObject& object, SceneObject* newParent);
    void SetActive(SceneObject& object, bool active);
    void Attach(SceneObject& object, std::unique_ptr<Component> component);
    void SetEnabled(Component& component, bool enabled);

    /// Marks the object and its subtree; they take no part from now on and are freed by Flush.
    void Destroy(SceneObject* object);
    /// Frees what Destroy marked; OnDestroy may destroy more, which goes in the same flush.
    void Flush();

    enum class Pass : uint8_t { Update = 2, LateUpdate = 4 };
    /// The component does nothing in this pass (it kept the default): it is left out of it for good.
    void SkipPass(const Component& component, Pass pass);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    const std::vector<ObjectId>& roots() const { return roots_; }
    const std::vector<ObjectId>& templates() const { return templates_; }
    size_t liveObjects() const { return liveObjects_; }
    /// Objects in template trees, the templates' children included.
    size_t TemplateObjectCount() const;
    /// A fresh stamp for a remade world placement, so a child can tell that its parent's changed.
    uint64_t NewTransformVersion() { return ++transformVersion_; }
    void SetSurvivesSceneLoad(SceneObject& object);
    /// Paths of up to `limit` live objects, for the leak report.
    std::vector<std::string> LivePaths(size_t limit) const;

private:
    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };

    SceneObject* Allocate(std::string name);
    SceneObject* CopyTree(const SceneObject& original, bool asTemplate);
    void Link(SceneObject& child, SceneObject* parent);
    void Unlink(SceneObject& child);
    void RefreshActive(SceneObject& object);
    void Activate(SceneObject& object);    // Awake/OnEnable down the subtree that became active
    void Deactivate(SceneObject& object);  // OnDisable down the subtree that left
    void Register(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void MarkSubtree(SceneObject& object, bool marked);
    void LeaveSiblingsInBulk(const SceneObject& object);
    void DropFreedEntries();
    void DropFreed(std::vector<ObjectId>& ids);
    void FreeTree(SceneObject& object);
    void ForgetFreedComponents();

    World& world_;
    RoutineScheduler& routines_;
    InvokeScheduler& invokes_;
    std::vector<Slot> slots_;  // index 0 unused so that a zero id is null
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectId> roots_;
    std::vector<ObjectId> templates_;
    std::vector<ObjectId> destroyQueue_;
    // Lists a running flush left freed entries in; roots() and templates() may hold such entries
    // only while a flush runs.
    std::vector<ObjectId> staleParents_;
    bool rootsStale_ = false;
    bool templatesStale_ = false;
    std::vector<Component*> components_;  // update order: order of registration
    // Beside components_: kEnabled while between OnEnable and OnDisable, and the passes the kind
    // skips, so that the passes pass over the rest without touching them.
    static constexpr uint8_t kEnabled = 1;
    std::vector<uint8_t> enabledFlags_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> freedComponents_;  // freed in this flush; pointers are only compared
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    size_t liveObjects_ = 0;
    uint64_t transformVersion_ = 0;
};

}  // namespace qm
