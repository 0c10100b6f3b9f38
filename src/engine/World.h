#pragma once
// The arena that owns every scene object, runs the lifecycle and steps time.
//
// A step runs, in order: pending Starts, Update, routines, scheduled calls, the world systems
// (animators advance and deliver their events), LateUpdate, then the flush that destroys marked
// objects. A drawn frame runs as many steps as it needs so that no step's scaled delta exceeds
// Time::kMaxStepDelta.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/InvokeScheduler.h"
#include "engine/ObjectId.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "engine/SceneTree.h"
#include "engine/Time.h"
#include "engine/WorldSystem.h"

namespace qm {

struct LeakReport {
    size_t objects = 0;
    size_t routines = 0;
    size_t invokes = 0;
    std::vector<std::string> objectPaths;
    bool Clean() const { return objects == 0 && routines == 0 && invokes == 0; }
    std::string Describe() const;
};

/// Names a world for as long as it lives: a slot in the table of live worlds and its generation, so
/// a reference to a world that is gone reads as no world (see Handle).
struct WorldRef {
    uint32_t index = 0;
    uint32_t generation = 0;
};

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Objects.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A detached tree that is never updated; Instantiate copies it.
    SceneObject* CreateTemplate(std::string name);
    /// Deep copy of `original` (its subtree and components) under `parent`. The copy is named like the
    /// original and becomes active in the hierarchy at once if its parent chain is.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// Marks the object and its subtree; they take no part from now on and are freed at the end of the
    /// step. An object moved out of the subtree before then loses the mark.
    void Destroy(SceneObject* object);
    SceneObject* Get(ObjectId id) const { return tree_.Get(id); }
    bool IsAlive(ObjectId id) const { return Get(id) != nullptr; }

    std::vector<SceneObject*> Roots() const;
    /// "Canvas/Badge": a root by name, then children by name.
    SceneObject* FindByPath(std::string_view path) const;
    /// First active object with this name, depth first over the roots.
    SceneObject* FindByName(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

    // Scenes.
    using SceneBuilder = std::function<void(World&)>;
    /// Keeps the object (a root) alive across scene loads.
    void DontDestroyOnLoad(SceneObject* object);
    /// Destroys every root and template that does not survive, flushes, then builds the new scene.
    void LoadScene(std::string name, const SceneBuilder& build);
    /// Loads over `frames` steps; progress goes from 0 to 1 and the scene is built on the last step.
    struct AsyncLoad {
        std::string name;
        int framesLeft = 0;
        int framesTotal = 1;
        bool done = false;
        float progress() const { return done ? 1.0f : 1.0f - float(framesLeft) / float(framesTotal); }
    };
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(std::string name, SceneBuilder build, int frames);
    const std::string& sceneName() const { return sceneName_; }
    /// Destroys everything, the surviving objects and templates too, and reports what is still alive.
    /// The destructor runs it too, so every live component sees OnDisable and OnDestroy.
    LeakReport Shutdown();

    // Time.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// One drawn frame of `realDelta` seconds, split into sub-steps at high time scales: at most
    /// kMaxStepsPerFrame of them, the rest of a long stall is dropped. A negative or non-finite delta
    /// is refused (logged) and runs no step.
    void Frame(double realDelta);
    static constexpr int kMaxStepsPerFrame = 64;
    /// One simulation step of exactly these deltas; refused (logged) as Frame refuses a bad delta.
    void Step(float scaledDelta, float realDelta);

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    const RoutineScheduler& routines() const { return routines_; }
    const InvokeScheduler& invokes() const { return invokes_; }

    size_t ObjectCount() const { return tree_.liveObjects(); }
    size_t TemplateObjectCount() const { return tree_.TemplateObjectCount(); }
    /// The tree's changes and the lifecycle; the engine's own parts use it, game code uses the objects.
    SceneTree& tree() { return tree_; }
    const SceneTree& tree() const { return tree_; }

    WorldRef ref() const { return ref_; }
    /// The world `ref` names while it lives, else nullptr. Inline: every handle's read asks it.
    static World* Live(WorldRef ref) {
        if (ref.index >= liveSlots_.size()) return nullptr;  // slot 0 (no world) holds none
        const LiveSlot& slot = liveSlots_[ref.index];
        return slot.generation == ref.generation ? slot.world : nullptr;
    }

    /// The world's system of this kind, made on first use.
    template <typename T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto made = std::make_unique<T>();
        T* raw = made.get();
        systems_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return *raw;
    }
    /// The system of this kind if one was made, else nullptr.
    template <typename T>
    T* FindSystem() const {
        for (const auto& [type, system] : systems_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
        return nullptr;
    }

    // The world's single components (the data manager, the game controller, the sound manager, ...):
    // one of each kind registers itself in Awake and leaves in OnDestroy, so a lookup never reaches
    // into another world or a world that is gone.
    /// The registered component of this kind, else nullptr.
    template <typename T>
    T* Single() const {
        return static_cast<T*>(FindSingle(std::type_index(typeid(T))));
    }
    /// The single of this kind in the world `ref` names while it lives, else nullptr.
    template <typename T>
    static T* Single(WorldRef ref) {
        const World* world = Live(ref);
        return world ? world->Single<T>() : nullptr;
    }
    /// Makes `single` the world's one component of its kind, replacing any earlier one.
    template <typename T>
    void RegisterSingle(T* single) {
        SetSingle(std::type_index(typeid(T)), single);
    }
    /// Makes `single` the world's one component of its kind unless another one already is; then it
    /// returns false and the first one keeps running.
    template <typename T>
    bool ClaimSingle(T* single) {
        if (T* other = Single<T>(); other && other != single) return false;
        RegisterSingle(single);
        return true;
    }
    /// ClaimSingle from a component's Awake: a second one of the kind destroys its own object (with a
    /// warning naming `kind` when one is given) and the caller returns.
    template <typename T>
    bool ClaimSingleOrLeave(T* single, std::string_view kind = {}) {
        if (ClaimSingle(single)) return true;
        if (!kind.empty()) WarnSecondSingle(kind, single->gameObject().Path());
        Destroy(&single->gameObject());
        return false;
    }
    /// Removes `single` if it is the one registered; another one of the kind stays.
    template <typename T>
    void UnregisterSingle(const T* single) {
        ClearSingle(std::type_index(typeid(T)), single);
    }

private:
    void RunAsyncLoads();
    void* FindSingle(std::type_index type) const;
    static void WarnSecondSingle(std::string_view kind, const std::string& path);
    void SetSingle(std::type_index type, void* single);
    void ClearSingle(std::type_index type, const void* single);

    // The live worlds, by slot; a slot's generation moves on when its world goes. Worlds are made and
    // read on the main thread. Constant-initialised, so no world can come before it.
    struct LiveSlot {
        World* world = nullptr;
        uint32_t generation = 1;
    };
    static constinit inline std::vector<LiveSlot> liveSlots_;

    // Declared first so that the systems outlive every component that points into them.
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    Time time_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    SceneTree tree_{*this, routines_, invokes_};
    WorldRef ref_;
    bool inStep_ = false;
    std::string sceneName_;
    struct PendingLoad {
        std::shared_ptr<AsyncLoad> state;
        SceneBuilder build;
    };
    std::vector<PendingLoad> asyncLoads_;
    std::vector<std::pair<std::type_index, void*>> singles_;
};

}  // namespace qm
