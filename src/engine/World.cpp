#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace qm {

std::string LeakReport::Describe() const {
    std::string out = std::to_string(objects) + " objects, " + std::to_string(routines) + " routines, " +
                      std::to_string(invokes) + " scheduled calls still alive after the last scene unloaded";
    for (const auto& path : objectPaths) out += "\n  " + path;
    return out;
}

World::World() { slots_.emplace_back(); }

World::~World() {
    routines_.Clear();
    invokes_.Clear();
}

SceneObject* World::Allocate(std::string name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<SceneObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    ++liveObjects_;
    return slot.object.get();
}

SceneObject* World::Get(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

void World::Link(SceneObject* child, SceneObject* parent, int index) {
    auto& siblings = parent ? parent->children_ : (child->isTemplate_ ? templates_ : roots_);
    child->parent_ = parent ? parent->id() : ObjectId{};
    if (parent) child->isTemplate_ = parent->isTemplate_;
    if (index < 0 || index > static_cast<int>(siblings.size()))
        siblings.push_back(child->id());
    else
        siblings.insert(siblings.begin() + index, child->id());
}

void World::Unlink(SceneObject* child) {
    SceneObject* parent = child->parent();
    auto& siblings = parent ? parent->children_ : (child->isTemplate_ ? templates_ : roots_);
    std::erase(siblings, child->id());
    child->parent_ = {};
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* object = Allocate(std::move(name));
    Link(object, parent);
    object->RefreshActiveInHierarchy();
    return object;
}

SceneObject* World::CreateTemplate(std::string name) {
    SceneObject* object = Allocate(std::move(name));
    object->isTemplate_ = true;
    Link(object, nullptr);
    return object;
}

SceneObject* World::CopyTree(const SceneObject& original, SceneObject* parent) {
    SceneObject* copy = Allocate(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition = original.localPosition;
    copy->localScale = original.localScale;
    copy->localRotation = original.localRotation;
    Link(copy, parent);
    copy->isTemplate_ = parent ? parent->isTemplate_ : false;
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> clone = component->Clone();
        Component* raw = clone.get();
        raw->owner_ = copy;
        copy->components_.push_back(std::move(clone));
        if (!copy->isTemplate_) RegisterComponent(raw);
    }
    for (ObjectId childId : original.children_)
        if (const SceneObject* child = Get(childId)) CopyTree(*child, copy);
    return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
    // The whole tree exists before any Awake runs, so Awake can look up children.
    SceneObject* copy = CopyTree(original, parent);
    copy->RefreshActiveInHierarchy();
    return copy;
}

void World::RegisterComponent(Component* component) { components_.push_back(component); }

void World::EnableComponent(Component& component) {
    component.onEnableCalled_ = true;
    component.OnEnable();
    if (!component.started_ && !component.pendingStart_) {
        component.pendingStart_ = true;
        pendingStarts_.push_back(&component);
    }
}

void World::DisableComponent(Component& component) {
    component.onEnableCalled_ = false;
    component.OnDisable();
}

void World::Activate(SceneObject& object) {
    object.activeInHierarchy_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;  // a callback deactivated it again
        Component& c = *object.components_[i];
        if (!c.awakened_) {
            c.awakened_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.onEnableCalled_ && object.activeInHierarchy_) EnableComponent(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject* child = Get(object.children_[i]);
        if (child && child->activeSelf_ && !child->activeInHierarchy_ && object.activeInHierarchy_) Activate(*child);
    }
}

void World::Deactivate(SceneObject& object) {
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Routines end for good with the deactivation; scheduled calls carry on.
        routines_.StopAll(&c);
        if (c.onEnableCalled_) DisableComponent(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject* child = Get(object.children_[i]);
        if (child && child->activeInHierarchy_) Deactivate(*child);
    }
}

void World::Destroy(SceneObject* object) {
    if (!object || object->destroyPending_) return;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (ObjectId id : o->children_)
            if (SceneObject* c = Get(id)) stack.push_back(c);
    }
    destroyQueue_.push_back(object->id());
}

void World::FreeTree(SceneObject* object) {
    for (ObjectId id : object->children_)
        if (SceneObject* c = Get(id)) FreeTree(c);
    for (auto& c : object->components_) {
        routines_.StopAll(c.get());
        invokes_.CancelAll(c.get());
        freedComponents_.push_back(c.get());
    }
    Slot& slot = slots_[object->id().index];
    ++slot.generation;  // old handles now read empty, even after the slot is reused
    graveyard_.push_back(std::move(slot.object));  // memory released after the registry is compacted
    freeSlots_.push_back(object->id().index);
    --liveObjects_;
}

void World::Flush() {
    // OnDestroy may destroy more objects: loop until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            SceneObject* object = Get(id);
            if (!object) continue;
            if (object->activeInHierarchy_) Deactivate(*object);
            std::vector<SceneObject*> order{object};
            for (size_t i = 0; i < order.size(); ++i)
                for (ObjectId childId : order[i]->children_)
                    if (SceneObject* c = Get(childId)) order.push_back(c);
            for (SceneObject* o : order)
                for (auto& c : o->components_)
                    if (c->awakened_) c->OnDestroy();
            Unlink(object);
            FreeTree(object);
        }
    }
    if (!freedComponents_.empty()) {
        std::sort(freedComponents_.begin(), freedComponents_.end());
        auto freed = [this](Component* c) {
            return std::binary_search(freedComponents_.begin(), freedComponents_.end(), c);
        };
        std::erase_if(components_, freed);
        std::erase_if(pendingStarts_, freed);
        freedComponents_.clear();
    }
    graveyard_.clear();
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    for (ObjectId id : roots_)
        if (SceneObject* o = Get(id)) out.push_back(o);
    return out;
}

SceneObject* World::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (ObjectId id : roots_) {
        SceneObject* root = Get(id);
        if (!root || root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
template <typename Pred>
SceneObject* FindDepthFirst(const World& world, const std::vector<SceneObject*>& roots, Pred pred) {
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (pred(*o)) return o;
        auto children = o->Children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    (void)world;
    return nullptr;
}
}  // namespace

SceneObject* World::FindByName(std::string_view name) const {
    return FindDepthFirst(*this, Roots(), [&](const SceneObject& o) { return o.name == name; });
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(*this, Roots(), [&](const SceneObject& o) { return o.tag == tag; });
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    FindDepthFirst(*this, Roots(), [&](const SceneObject& o) {
        if (o.tag == tag) out.push_back(const_cast<SceneObject*>(&o));
        return false;
    });
    return out;
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->parent()) {
        LogWarning("DontDestroyOnLoad on '" + object->Path() + "': only roots survive; moved to the root");
        object->SetParent(nullptr);
    }
    object->survivesSceneLoad_ = true;
}

void World::LoadScene(std::string name, const SceneBuilder& build) {
    if (inStep_) {
        // Tearing the scene down under a running Update is unsafe: do it at the end of this step.
        LoadSceneAsync(std::move(name), build, 1);
        return;
    }
    for (SceneObject* root : Roots())
        if (!root->survivesSceneLoad_) Destroy(root);
    Flush();
    sceneName_ = std::move(name);
    if (build) build(*this);
}

std::shared_ptr<const World::AsyncLoad> World::LoadSceneAsync(std::string name, SceneBuilder build, int frames) {
    auto state = std::make_shared<AsyncLoad>();
    state->name = std::move(name);
    state->framesTotal = std::max(frames, 1);
    state->framesLeft = state->framesTotal;
    asyncLoads_.push_back({state, std::move(build)});
    return state;
}

void World::RunAsyncLoads() {
    if (asyncLoads_.empty()) return;
    auto loads = std::move(asyncLoads_);
    asyncLoads_.clear();
    for (auto& load : loads) {
        if (--load.state->framesLeft > 0) {
            asyncLoads_.push_back(std::move(load));
            continue;
        }
        LoadScene(load.state->name, load.build);
        load.state->done = true;
    }
}

LeakReport World::Shutdown() {
    for (SceneObject* root : Roots()) Destroy(root);
    for (ObjectId id : std::vector<ObjectId>(templates_)) Destroy(Get(id));
    Flush();
    asyncLoads_.clear();
    LeakReport report;
    report.objects = liveObjects_;
    report.routines = routines_.Count();
    report.invokes = invokes_.Count();
    for (const Slot& slot : slots_)
        if (slot.object && report.objectPaths.size() < 20) report.objectPaths.push_back(slot.object->Path());
    // Whatever teardown itself made goes now, so nothing outlives the world.
    for (SceneObject* root : Roots()) Destroy(root);
    Flush();
    routines_.Clear();
    invokes_.Clear();
    return report;
}

void World::Frame(double realDelta) {
    const double scaled = realDelta * time_.timeScale;
    const int steps = std::max(1, static_cast<int>(std::ceil(scaled / Time::kMaxStepDelta - 1e-6)));
    for (int i = 0; i < steps; ++i)
        Step(static_cast<float>(scaled / steps), static_cast<float>(realDelta / steps));
}

void World::Step(float scaledDelta, float realDelta) {
    time_.deltaTime = scaledDelta;
    time_.unscaledDeltaTime = realDelta;
    time_.time += scaledDelta;
    time_.unscaledTime += realDelta;
    ++time_.frameCount;
    inStep_ = true;

    std::vector<Component*> starts;
    starts.swap(pendingStarts_);
    for (Component* c : starts) {
        c->pendingStart_ = false;
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }

    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->onEnableCalled_ && !c->owner_->destroyPending_) c->Update();
    }
    routines_.Step(time_);
    invokes_.Step(time_.time);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Advance(*this);  // may make more
    const size_t lateCount = components_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->onEnableCalled_ && !c->owner_->destroyPending_) c->LateUpdate();
    }
    Flush();
    inStep_ = false;
    RunAsyncLoads();
}

}  // namespace qm
