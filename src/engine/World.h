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
    /// Marks the object and its subtree; they skip Update and are freed at the end of the step.
    void Destroy(SceneObject* object);
    SceneObject* Get(ObjectId id) const;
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
    /// Destroys every root that does not survive, flushes, then builds the new scene.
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
    LeakReport Shutdown();

    // Time.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// One drawn frame of `realDelta` seconds, split into sub-steps at high time scales.
    void Frame(double realDelta);
    /// One simulation step of exactly these deltas.
    void Step(float scaledDelta, float realDelta);

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    size_t ObjectCount() const { return liveObjects_; }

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

private:
    friend class SceneObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };

    SceneObject* Allocate(std::string name);
    SceneObject* CopyTree(const SceneObject& original, SceneObject* parent);
    void Link(SceneObject* child, SceneObject* parent, int index = -1);
    void Unlink(SceneObject* child);
    void RegisterComponent(Component* component);
    void Activate(SceneObject& object);    // runs Awake/OnEnable down the subtree that became active
    void Deactivate(SceneObject& object);  // runs OnDisable down the subtree that left
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void Flush();
    void FreeTree(SceneObject* object);
    void RunAsyncLoads();

    // Declared first so that the systems outlive every component that points into them.
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    std::vector<Slot> slots_;  // index 0 unused so that a zero id is null
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectId> roots_;
    std::vector<ObjectId> templates_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<Component*> components_;  // update order: order of registration
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> freedComponents_;  // freed in this flush; pointers are only compared
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    bool inStep_ = false;
    size_t liveObjects_ = 0;
    Time time_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    std::string sceneName_;
    struct PendingLoad {
        std::shared_ptr<AsyncLoad> state;
        SceneBuilder build;
    };
    std::vector<PendingLoad> asyncLoads_;
};

}  // namespace qm
