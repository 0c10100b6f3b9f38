#pragma once
// A worker keeps the defence supplied: it picks up a load at the crafter, carries it to the tower
// shortest of ammunition (counting what other workers already carry there) or, when every tower is
// full, to a point of the wall that needs repair, drops it and walks back. It walks with a path
// agent; its visual child plays the walk, pick and drop animations, whose PickUp and DropOff events
// come back here through WorkerAnimation.
//
// The cycle: crafter -> Idle -> Pick -> Run -> Drop -> Run -> crafter. A worker that has not moved
// for half a second while running drops and turns back to the crafter.

#include "engine/FieldTable.h"
#include "towers/WorkerState.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace qm {

class Animator;
class PathAgent;
class SpriteRenderer;
class Tower;

class Worker : public ComponentOf<Worker> {
public:
    enum class Direction { left = 0, right = 1 };

    // Arrival distances in the plane.
    static constexpr float kCrafterReach = 1.2f;
    static constexpr float kTowerReach = 0.3f;
    static constexpr float kWallReach = 0.4f;
    // The stuck check.
    static constexpr float kStuckInterval = 0.5f;
    static constexpr float kStuckDistance = 0.1f;
    static constexpr float kTurnBackDelay = 0.1f;
    /// Scale of the visual child; its sign on x is the facing.
    static constexpr float kVisualScale = 0.25f;
    /// Where a removed worker is parked before it is hidden.
    static constexpr Vec3 kParkedPosition{50, 50, 0};

    Worker() = default;
    /// A copy takes the settings; its references and state are its own once it wakes.
    Worker(const Worker& other) : ComponentOf(other) { CopyFields(*this, other); }

    // Scene references under the worker, found by these paths on every copy (Awake).
    std::string workerPath = "Visual";
    std::string resourceCarryPath = "Visual/Carry";
    std::string resourceIconPath = "Visual/Carry/Icon";

    float speed = 1;
    ObjectRef resourceCarry;
    /// 0: ammunition; 1: repair material.
    std::vector<Sprite> resourcesIcons;

    template <typename V>
    static void Fields(V& v) {
        v.Value("speed", &Worker::speed);
        v.Value("workerPath", &Worker::workerPath);
        v.Value("resourceCarryPath", &Worker::resourceCarryPath);
        v.Value("resourceIconPath", &Worker::resourceIconPath);
        v.Value("resourcesIcons", &Worker::resourcesIcons);
        v.Require([](const Worker& w) { return w.resourcesIcons.empty() || w.resourcesIcons.size() >= 2; }, "\"resourcesIcons\" must be [ammunition sprite, repair material sprite]");
    }
    Handle<SpriteRenderer> resourceIcon;
    bool isDeleting = false;
    ObjectRef worker;
    Handle<Animator> anim;
    Handle<PathAgent> ai;
    Direction aiDirection = Direction::right;
    ObjectRef self;
    ObjectRef crafter;
    ObjectRef target;
    ObjectRef newTarget;
    /// The exact point walked to, before the offset.
    Vec3 targetPosition{};
    float load = 0;
    bool loaded = false;
    WorkerState workerState = WorkerState::Idle;
    Handle<Tower> targetTower;
    /// "Crafter", "Tower", "Wall", or empty when idle.
    std::string curTarget;
    Vec3 offsetPosition{};
    Vec3 _lastPosition{};

    /// Both set the walking speed from the "speed" upgrade and hand it to the agent.
    void Setup();
    void UpdateSpeed();

    void ChangeState(WorkerState newState);
    /// Heads for `t` (nothing when null); with `offset` a random point 0.4 to 0.7 from it.
    void SetTarget(SceneObject* t, bool offset);
    void SetTargetCrafter();
    void FindWork();
    bool HasArrived() const;
    /// The PickUp animation event: walk to the delivery point chosen in FindWork.
    void PickUp();
    /// The DropOff animation event: deliver the load and head back to the crafter.
    void DropOff();
    void RotateTowards(Vec2 dir);
    Routine Behaviour();
    Routine CheckPosition();

    /// Active in the scene and not removed.
    bool IsActive() const;
    SceneObject* GetTarget() const { return target.Get(); }
    void DestroyWorker();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ResolveReferences();
    void SetAgentMoving(bool moving);
    /// Writes the state's "run", "pick" and "drop" into the animator.
    void ApplyAnimation();
    Vec3 Position() const;

    // The animator bools as the states leave them: entering Pick or Drop sets its own bool and keeps
    // the others.
    bool runBool_ = false;
    bool pickBool_ = false;
    bool dropBool_ = false;
    // The visual child's animator wakes after this component and starts from its defaults, so the
    // bools written on activation are written again once it runs.
    bool animationApplied_ = false;
};

}  // namespace qm
