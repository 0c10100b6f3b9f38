/*
 * Runs a game world: it creates and destroys objects through the tree, advances the clocks and
 * replaces scenes. Frame splits real time into calls of Step, which runs the lifecycle phases in a
 * fixed order, flushes destroyed objects and finally counts down pending scene loads. A scene load
 * requested inside a step is queued, since objects are still being visited then. A static table of
 * live worlds lets a reference to a destroyed world read as none.
 */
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

World::World() {
    auto& slots = liveSlots_;
    if (slots.empty()) slots.emplace_back();  // slot 0 unused so that a zero reference is no world
    uint32_t index = 1;
    while (index < slots.size() && slots[index].world) ++index;
    // A reused slot keeps the generation its last world's destructor raised; a new one starts at
    // 1.
    if (index == slots.size()) slots.emplace_back();
    slots[index].world = this;
    ref_ = {index, slots[index].generation};
}

World::~World() {
    // The same teardown as Shutdown, so no component is freed without its OnDisable and OnDestroy.
    Shutdown();
    // Comes after Shutdown, so components can still look up or unregister singles while they are
    // torn down.
    singles_.clear();
    LiveSlot& slot = liveSlots_[ref_.index];
    slot.world = nullptr;
    // A reference {1, 1} to this world stops matching once slot 1 is at generation 2, even after
    // another world takes the slot.
    ++slot.generation;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    return tree_.CreateObject(std::move(name), parent);
}

SceneObject* World::CreateTemplate(std::string name) { return tree_.CreateTemplate(std::move(name)); }

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
    return tree_.Instantiate(original, parent);
}

void World::Destroy(SceneObject* object) { tree_.Destroy(object); }

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    for (ObjectId id : tree_.roots())
        if (SceneObject* o = Get(id)) out.push_back(o);
    return out;
}

SceneObject* World::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (ObjectId id : tree_.roots()) {
        SceneObject* root = Get(id);
        if (!root || root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // A miss does not end the search, because a later root may have the same name and hold the
        // path.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
template <typename Pred>
SceneObject* FindDepthFirst(const World& world, const std::vector<SceneObject*>& roots, Pred pred) {
    // Reversed, as are the children below, so that the stack pops them in hierarchy order.
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skips the whole subtree, as the children of an inactive object are never pushed.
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
        // Refusing each match keeps the walk going through all active objects.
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
    tree_.SetSurvivesSceneLoad(*object);
}

void World::LoadScene(std::string name, const SceneBuilder& build) {
    if (inStep_) {
        // Tearing the scene down under a running Update is unsafe: do it at the end of this step.
        LoadSceneAsync(std::move(name), build, 1);
        return;
    }
    // Templates belong to the scene that made them and go with it.
    for (SceneObject* root : Roots())
        if (!root->survivesSceneLoad()) Destroy(root);
    for (ObjectId id : std::vector<ObjectId>(tree_.templates()))
        if (SceneObject* t = Get(id); t && !t->survivesSceneLoad()) Destroy(t);
    tree_.Flush();
    sceneName_ = std::move(name);
    if (build) build(*this);
}

std::shared_ptr<const World::AsyncLoad> World::LoadSceneAsync(std::string name, SceneBuilder build, int frames) {
    auto state = std::make_shared<AsyncLoad>();
    state->name = std::move(name);
    // At least 1, because progress() divides by framesTotal; a request for 0 frames loads like one
    // for 1.
    state->framesTotal = std::max(frames, 1);
    state->framesLeft = state->framesTotal;
    asyncLoads_.push_back({state, std::move(build)});
    return state;
}

void World::RunAsyncLoads() {
    if (asyncLoads_.empty()) return;
    // Taken out of the member first, so a load that a scene builder requests lands in the emptied
    // list and waits for a later step.
    auto loads = std::move(asyncLoads_);
    asyncLoads_.clear();
    for (auto& load : loads) {
        // With 3 frames the count goes 2, 1, 0: progress reads 1/3, then 2/3, and the scene is
        // built on the third step.
        if (--load.state->framesLeft > 0) {
            asyncLoads_.push_back(std::move(load));
            continue;
        }
        LoadScene(load.state->name, load.build);
        load.state->done = true;
    }
}

void* World::FindSingle(std::type_index type) const {
    for (const auto& [kind, single] : singles_)
        if (kind == type) return single;
    return nullptr;
}

void World::WarnSecondSingle(std::string_view kind, const std::string& path) {
    LogWarning(std::string(kind) + " on '" + path + "': the scene already has one; removed");
}

void World::SetSingle(std::type_index type, void* single) {
    // Overwriting in place keeps one entry per type, which FindSingle and ClearSingle rely on when
    // they stop at the first match.
    for (auto& [kind, registered] : singles_)
        if (kind == type) {
            registered = single;
            return;
        }
    singles_.emplace_back(type, single);
}

void World::ClearSingle(std::type_index type, const void* single) {
    for (auto it = singles_.begin(); it != singles_.end(); ++it)
        if (it->first == type) {
            // The pointer must match too, so a rejected duplicate that unregisters on its way out
            // does not evict the first component.
            if (it->second == single) singles_.erase(it);
            return;
        }
}

LeakReport World::Shutdown() {
    for (SceneObject* root : Roots()) Destroy(root);
    for (ObjectId id : std::vector<ObjectId>(tree_.templates())) Destroy(Get(id));
    tree_.Flush();
    asyncLoads_.clear();
    LeakReport report;
    // Counted before the second pass and the Clear calls below, which would otherwise hide what
    // survived the first teardown.
    report.objects = tree_.liveObjects();
    report.routines = routines_.Count();
    report.invokes = invokes_.Count();
    report.objectPaths = tree_.LivePaths(20);
    // Whatever teardown itself made goes now, so nothing outlives the world.
    for (SceneObject* root : Roots()) Destroy(root);
    for (ObjectId id : std::vector<ObjectId>(tree_.templates())) Destroy(Get(id));
    tree_.Flush();
    routines_.Clear();
    invokes_.Clear();
    return report;
}

namespace {
// A delta that is not a finite, non-negative number would poison the world's clocks for good.
bool AcceptDelta(const char* where, const char* what, double delta) {
    if (std::isfinite(delta) && delta >= 0) return true;
    LogError(std::string(where) + ": refused a " + what + " of " + std::to_string(delta) + " s");
    return false;
}
}  // namespace

void World::Frame(double realDelta) {
    if (!AcceptDelta("World::Frame", "frame delta", realDelta)) return;
    // A pause zeroes only the scaled delta: one step still runs, and unscaled time moves on by the
    // full realDelta.
    const double scaled = time_.paused ? 0.0 : realDelta * time_.timeScale;
    // Checked again because timeScale can turn a good delta negative or non-finite.
    if (!AcceptDelta("World::Frame", "scaled delta", scaled)) return;
    // The small tolerance absorbs rounding: a quotient of 2.0000001 needs 2 steps, not 3.
    const double needed = std::ceil(scaled / Time::kMaxStepDelta - 1e-6);
    // Compared as a double, before the cast to int below, so a huge count cannot overflow.
    if (needed > kMaxStepsPerFrame) {
        // A stall: the steps keep their largest delta and the rest of the frame is dropped.
        const double kept = double(Time::kMaxStepDelta) / scaled;
        for (int i = 0; i < kMaxStepsPerFrame; ++i)
            Step(Time::kMaxStepDelta, static_cast<float>(realDelta * kept));
        return;
    }
    // A quotient of 2.5 gives 3 equal steps; a zero delta still gives one.
    const int steps = std::max(1, static_cast<int>(needed));
    for (int i = 0; i < steps; ++i) Step(static_cast<float>(scaled / steps), static_cast<float>(realDelta / steps));
}

void World::Step(float scaledDelta, float realDelta) {
    // Both deltas are checked before any clock changes, so a refused step leaves the time as it
    // was.
    if (!AcceptDelta("World::Step", "scaled delta", scaledDelta) || !AcceptDelta("World::Step", "real delta", realDelta))
        return;
    time_.deltaTime = scaledDelta;
    time_.unscaledDeltaTime = realDelta;
    time_.time += scaledDelta;
    time_.unscaledTime += realDelta;
    ++time_.frameCount;
    // From here until it is cleared, LoadScene queues its request instead of tearing the scene
    // down.
    inStep_ = true;
    tree_.RunStarts();
    tree_.RunUpdates();
    routines_.Step(time_);
    invokes_.Step(time_.time);
    // Indexed because System() can append to systems_ during Advance, which would invalidate
    // iterators; a system added here advances in this same step.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Advance(*this);  // may make more
    tree_.RunLateUpdates();
    tree_.Flush();
    // Must be cleared before RunAsyncLoads, or LoadScene would queue each due load again and no
    // scene would ever be built.
    inStep_ = false;
    RunAsyncLoads();
}

}  // namespace qm
