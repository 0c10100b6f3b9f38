/*
 * Owns the scene objects and turns changes of the tree into component callbacks. Creating,
 * copying, re-parenting and switching objects end in RefreshActive, which compares the wanted
 * active state with the held one and walks the subtree through Activate or Deactivate. Live
 * components sit in components_ with enabledFlags_ parallel to it; the update passes read both,
 * and EnableComponent queues first Starts for RunStarts. Destroy only marks and queues; Flush
 * later runs the last callbacks, frees the slots, compacts the lists and releases the memory at
 * the very end.
 */
#include "engine/SceneTree.h"

#include <algorithm>
#include <utility>

#include "engine/Component.h"
#include "engine/InvokeScheduler.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"

namespace qm {

SceneTree::SceneTree(World& world, RoutineScheduler& routines, InvokeScheduler& invokes)
    : world_(world), routines_(routines), invokes_(invokes) {
    slots_.emplace_back();
}

SceneTree::~SceneTree() = default;

// The object comes back unlinked and inactive. A reused slot already had its generation raised by
// FreeTree, so ids of the former object do not match the new one.
SceneObject* SceneTree::Allocate(std::string name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<SceneObject>(world_, ObjectId{index, slot.generation}, std::move(name));
    ++liveObjects_;
    return slot.object.get();
}

// Freed entries are dropped before the list is handed out, so positions found in it count only
// existing objects.
std::vector<ObjectId>& SceneTree::SiblingsOf(const SceneObject& object) {
    if (SceneObject* parent = object.parent()) {
        DropFreed(*parent);
        return parent->children_;
    }
    bool& stale = object.isTemplate_ ? templatesStale_ : rootsStale_;
    std::vector<ObjectId>& ids = object.isTemplate_ ? templates_ : roots_;
    if (std::exchange(stale, false)) DropFreed(ids);
    return ids;
}

void SceneTree::DropFreed(std::vector<ObjectId>& ids) {
    std::erase_if(ids, [this](ObjectId id) { return Get(id) == nullptr; });
}

void SceneTree::DropFreed(const SceneObject& object) {
    if (std::exchange(object.childrenStale_, false)) DropFreed(object.children_);
}

void SceneTree::LeaveSiblingsInBulk(const SceneObject& object) {
    // Erasing each of many freed siblings from one list would cost the list's length every time.
    if (SceneObject* parent = object.parent()) {
        // A parent is queued when its flag turns on, so freeing many of its children in a row
        // lists it once.
        if (!std::exchange(parent->childrenStale_, true)) staleParents_.push_back(parent->id());
    } else {
        (object.isTemplate_ ? templatesStale_ : rootsStale_) = true;
    }
}

void SceneTree::DropFreedEntries() {
    for (ObjectId id : staleParents_)
        if (const SceneObject* parent = Get(id)) DropFreed(*parent);
    staleParents_.clear();
    if (std::exchange(rootsStale_, false)) DropFreed(roots_);
    if (std::exchange(templatesStale_, false)) DropFreed(templates_);
}

void SceneTree::Link(SceneObject& child, SceneObject* parent) {
    // parent_ and the template flag come first, because SiblingsOf chooses the list by them.
    child.parent_ = parent ? parent->id() : ObjectId{};
    if (parent) child.isTemplate_ = parent->isTemplate_;
    SiblingsOf(child).push_back(child.id());
}

void SceneTree::Unlink(SceneObject& child) {
    // Must precede clearing parent_, or the search would go through the roots or templates instead
    // of the old parent's list.
    std::erase(SiblingsOf(child), child.id());
    child.parent_ = {};
}

SceneObject* SceneTree::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* object = Allocate(std::move(name));
    Link(*object, parent);
    // A child made under a parent that awaits destruction is marked too, so it takes no part in
    // the passes before it is freed.
    if (parent) MarkSubtree(*object, parent->destroyPending_);
    RefreshActive(*object);
    return object;
}

SceneObject* SceneTree::CreateTemplate(std::string name) {
    SceneObject* object = Allocate(std::move(name));
    // Set before Link so the object lands in templates_; RefreshActive is not needed, as it keeps
    // templates inactive.
    object->isTemplate_ = true;
    Link(*object, nullptr);
    return object;
}

// Builds an inactive copy, parents before children, so live components register and later update
// in that order. The caller links the top object. Pending destruction and survival across scene
// loads are not carried over.
SceneObject* SceneTree::CopyTree(const SceneObject& original, bool asTemplate) {
    SceneObject* copy = Allocate(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localScale_ = original.localScale_;
    copy->localRotation_ = original.localRotation_;
    copy->isTemplate_ = asTemplate;
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> clone = component->Clone();
        Component* raw = clone.get();
        raw->owner_ = copy;
        copy->components_.push_back(std::move(clone));
        if (!asTemplate) Register(*raw);
    }
    // The copy is not linked anywhere yet, so the original's subtree cannot grow under this walk.
    for (ObjectId childId : original.children_)
        if (const SceneObject* child = Get(childId)) {
            SceneObject* childCopy = CopyTree(*child, asTemplate);
            childCopy->parent_ = copy->id();
            copy->children_.push_back(childCopy->id());
        }
    return copy;
}

SceneObject* SceneTree::Instantiate(const SceneObject& original, SceneObject* parent) {
    // The whole tree exists before any Awake runs, so Awake can look up children.
    SceneObject* copy = CopyTree(original, parent && parent->isTemplate_);
    Link(*copy, parent);
    if (parent) MarkSubtree(*copy, parent->destroyPending_);
    RefreshActive(*copy);
    return copy;
}

bool SceneTree::SetParent(SceneObject& object, SceneObject* newParent) {
    // A template's tree is never registered for the passes, a live one always is: a move across
    // would leave a subtree half alive (or half template).
    if (newParent && newParent->isTemplate_ != object.isTemplate_) {
        LogError("SetParent refused: '" + object.Path() + "' is " + (object.isTemplate_ ? "a template" : "live") +
                 " and '" + newParent->Path() + "' is " + (newParent->isTemplate_ ? "a template" : "live") +
                 "; Instantiate copies across");
        return false;
    }
    Unlink(object);
    Link(object, newParent);
    object.InvalidatePlacement();
    // Moving out from under a marked parent clears an inherited mark, while an object on which
    // Destroy was called keeps its own.
    MarkSubtree(object, newParent && newParent->destroyPending_);
    RefreshActive(object);
    return true;
}

void SceneTree::MarkSubtree(SceneObject& object, bool inherited) {
    const bool marked = object.destroyRequested_ || inherited;
    if (marked == object.destroyPending_) return;  // the subtree below already agrees
    object.destroyPending_ = marked;
    for (ObjectId id : object.children_)
        if (SceneObject* child = Get(id)) MarkSubtree(*child, marked);
}

void SceneTree::SetActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    RefreshActive(object);
}

void SceneTree::RefreshActive(SceneObject& object) {
    const SceneObject* p = object.parent();
    // Under an inactive parent, SetActive(true) only records the wish: shouldBe stays false,
    // equals the held state, and no callback runs until the parent activates.
    const bool shouldBe = object.activeSelf_ && !object.isTemplate_ && (p ? p->activeInHierarchy_ : true);
    if (shouldBe == object.activeInHierarchy_) return;
    if (shouldBe)
        Activate(object);
    else
        Deactivate(object);
}

void SceneTree::Register(Component& component) {
    // The index addresses both components_ and enabledFlags_, so the two must grow and shrink
    // together.
    component.updateIndex_ = components_.size();
    components_.push_back(&component);
    enabledFlags_.push_back(0);
}

void SceneTree::EnableComponent(Component& component) {
    // State is set before OnEnable runs, so a callback that disables the component again finds
    // onEnableCalled_ true and gets its OnDisable.
    component.onEnableCalled_ = true;
    if (component.updateIndex_ != Component::kNotListed) enabledFlags_[component.updateIndex_] |= kEnabled;
    component.OnEnable();
    if (!component.started_ && !component.pendingStart_) {
        component.pendingStart_ = true;
        pendingStarts_.push_back(&component);
    }
}

void SceneTree::DisableComponent(Component& component) {
    component.onEnableCalled_ = false;
    // Only the enabled bit is cleared; the pass bits set by SkipPass outlast disabling.
    if (component.updateIndex_ != Component::kNotListed) enabledFlags_[component.updateIndex_] &= uint8_t(~kEnabled);
    component.OnDisable();
}

void SceneTree::Activate(SceneObject& object) {
    // Set before the callbacks: an enabled component added by one then goes through Awake and
    // OnEnable in Attach, and this loop passes over it because awakened_ and onEnableCalled_ are
    // already set.
    object.activeInHierarchy_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {  // by index: a callback may add components
        if (!object.activeInHierarchy_) return;  // a callback deactivated it again
        Component& c = *object.components_[i];
        if (!c.awakened_) {
            c.awakened_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.onEnableCalled_ && object.activeInHierarchy_) EnableComponent(c);
    }
    const std::vector<ObjectId> children = object.children_;
    for (ObjectId id : children) {
        SceneObject* child = Get(id);
        if (!child || child->parent_ != object.id()) continue;  // freed or moved away meanwhile
        if (child->activeSelf_ && !child->activeInHierarchy_ && object.activeInHierarchy_) Activate(*child);
    }
}

void SceneTree::Deactivate(SceneObject& object) {
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // A callback brought it back (re-parented it under an active object, turned it on): that
        // activation went over all of it, so it is whole and nothing more is to be disabled.
        if (object.activeInHierarchy_) return;
        Component& c = *object.components_[i];
        // Routines end for good with the deactivation; scheduled calls carry on.
        routines_.StopAll(&c);
        if (c.onEnableCalled_) DisableComponent(c);
    }
    const std::vector<ObjectId> children = object.children_;
    for (ObjectId id : children) {
        SceneObject* child = Get(id);
        if (object.activeInHierarchy_) return;  // brought back by a child's callback
        if (!child || child->parent_ != object.id()) continue;
        if (child->activeInHierarchy_) Deactivate(*child);
    }
}

void SceneTree::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = &object;
    object.components_.push_back(std::move(component));
    if (!object.isTemplate_) Register(*raw);
    if (object.activeInHierarchy_) {
        raw->awakened_ = true;
        raw->Awake();
        if (raw->enabled_ && object.activeInHierarchy_ && !raw->onEnableCalled_) EnableComponent(*raw);
    }
}

void SceneTree::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    // On an inactive object only enabled_ changes; Activate reads it when the object comes up.
    if (!component.owner_ || !component.owner_->activeInHierarchy_) return;
    if (enabled && !component.onEnableCalled_)
        EnableComponent(component);
    else if (!enabled && component.onEnableCalled_)
        DisableComponent(component);
}

void SceneTree::Destroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    // An object already marked through a parent is still queued; if the parent is freed first,
    // Flush finds the id empty and moves on.
    MarkSubtree(*object, true);
    destroyQueue_.push_back(object->id());
}

void SceneTree::Flush() {
    // OnDestroy may destroy more objects: loop until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        // Taking the queue out lets callbacks add to destroyQueue_ without disturbing this loop;
        // the outer loop picks those up.
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            SceneObject* object = Get(id);
            if (!object) continue;
            if (object->activeInHierarchy_) Deactivate(*object);
            std::vector<ObjectId> order{id};
            // The list grows while it is walked, which puts parents before children: R with
            // children A and B, and C under A, gives R, A, B, C. Ids are kept instead of pointers
            // because callbacks may change the tree.
            for (size_t i = 0; i < order.size(); ++i)
                if (const SceneObject* o = Get(order[i])) order.insert(order.end(), o->children_.begin(), o->children_.end());
            // A callback may have moved an object under an unmarked parent; MarkSubtree then
            // cleared its mark, and it is spared OnDestroy. Components that never had Awake get no
            // OnDestroy either.
            for (ObjectId oid : order)
                if (SceneObject* o = Get(oid); o && o->destroyPending_)
                    for (size_t i = 0; i < o->components_.size(); ++i)
                        if (o->components_[i]->awakened_) o->components_[i]->OnDestroy();
            object = Get(id);
            if (!object) continue;
            // Nothing leaves the lists it joined on its way out, whatever the callbacks did meanwhile.
            for (ObjectId oid : order)
                if (SceneObject* o = Get(oid); o && (o == object || o->IsChildOf(*object)))
                    for (size_t i = 0; i < o->components_.size(); ++i)
                        if (o->components_[i]->onEnableCalled_) DisableComponent(*o->components_[i]);
            LeaveSiblingsInBulk(*object);
            FreeTree(*object);
        }
    }
    // The order matters: lists and registry drop the freed ids and pointers, stopped routine
    // frames go next, and the components they may refer to are deleted last.
    DropFreedEntries();
    ForgetFreedComponents();
    routines_.ReleaseStopped();
    graveyard_.clear();
}

void SceneTree::FreeTree(SceneObject& object) {
    for (ObjectId id : object.children_)
        if (SceneObject* c = Get(id)) FreeTree(*c);
    for (auto& c : object.components_) {
        routines_.StopAll(c.get());
        invokes_.CancelAll(c.get());
        freedComponents_.push_back(c.get());
    }
    Slot& slot = slots_[object.id().index];
    ++slot.generation;  // old handles now read empty, even after the slot is reused
    graveyard_.push_back(std::move(slot.object));  // memory released after the registry is compacted
    // The object is still readable here: the graveyard took over the pointer and the object itself
    // did not move.
    freeSlots_.push_back(object.id().index);
    --liveObjects_;
}

void SceneTree::ForgetFreedComponents() {
    if (freedComponents_.empty()) return;
    std::sort(freedComponents_.begin(), freedComponents_.end());
    auto freed = [this](Component* c) { return std::binary_search(freedComponents_.begin(), freedComponents_.end(), c); };
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (freed(c)) continue;
        // Survivors move down in order and their index follows: with a, b, c and b freed, c goes
        // from 2 to 1 together with its flags. kept never passes i, so nothing unread is
        // overwritten.
        c->updateIndex_ = kept;
        components_[kept] = c;
        enabledFlags_[kept++] = enabledFlags_[i];
    }
    components_.resize(kept);
    enabledFlags_.resize(kept);
    // A component freed before its first Start would otherwise leave a dangling pointer for
    // RunStarts.
    std::erase_if(pendingStarts_, freed);
    freedComponents_.clear();
}

void SceneTree::SkipPass(const Component& component, Pass pass) {
    if (component.updateIndex_ != Component::kNotListed) enabledFlags_[component.updateIndex_] |= uint8_t(pass);
}

void SceneTree::RunStarts() {
    std::vector<Component*> starts;
    // Components enabled by a Start go into the emptied list and wait for the next call.
    starts.swap(pendingStarts_);
    for (Component* c : starts) {
        // Cleared even if Start does not run now, so the next EnableComponent can queue the
        // component again.
        c->pendingStart_ = false;
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void SceneTree::RunUpdates() {
    const size_t count = components_.size();  // components made meanwhile wait for the next step
    for (size_t i = 0; i < count; ++i) {
        // With kEnabled 1 and Update 2, flags 1 pass, while 0 (disabled) and 3 (enabled but
        // skipping) do not; 5 passes, as only LateUpdate is skipped.
        if ((enabledFlags_[i] & (kEnabled | uint8_t(Pass::Update))) != kEnabled) continue;
        Component* c = components_[i];
        if (c->started_ && c->onEnableCalled_ && c->owner_->TakesPart()) c->Update();
    }
}

void SceneTree::RunLateUpdates() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        // The same test with bit 4: flags 3 pass here, although RunUpdates leaves them out.
        if ((enabledFlags_[i] & (kEnabled | uint8_t(Pass::LateUpdate))) != kEnabled) continue;
        Component* c = components_[i];
        if (c->started_ && c->onEnableCalled_ && c->owner_->TakesPart()) c->LateUpdate();
    }
}

void SceneTree::SetSurvivesSceneLoad(SceneObject& object) { object.survivesSceneLoad_ = true; }

size_t SceneTree::TemplateObjectCount() const {
    size_t count = 0;
    std::vector<ObjectId> stack = templates_;
    while (!stack.empty()) {
        const SceneObject* o = Get(stack.back());
        stack.pop_back();
        if (!o) continue;
        ++count;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    return count;
}

std::vector<std::string> SceneTree::LivePaths(size_t limit) const {
    std::vector<std::string> out;
    // Freed slots hold no object, since FreeTree moved it out; objects in template trees are
    // listed too.
    for (const Slot& slot : slots_)
        if (slot.object && out.size() < limit) out.push_back(slot.object->Path());
    return out;
}

}  // namespace qm
