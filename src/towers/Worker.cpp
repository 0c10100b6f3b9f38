/*
 * Runs a worker as a four-state machine in which ChangeState switches the state, the agent's
 * movement and the animator bools together. The Behaviour routine polls FindWork while the worker
 * is Idle, PickUp ends Pick, LateUpdate ends Run on arrival, DropOff ends Drop, and CheckPosition
 * breaks off a walk that gets nowhere. The goal travels in shared fields: FindWork fills
 * curTarget, targetTower and newTarget, PickUp turns newTarget into a destination, and DropOff
 * picks the receiver from targetTower and curTarget. Those fields must therefore be set before
 * SetTarget runs and read before SetTargetCrafter overwrites them.
 */
#include "towers/Worker.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "towers/Tower.h"

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "pathfinding/PathAgent.h"

#include <algorithm>

namespace qm {
namespace {

constexpr float kTwoPi = 6.2831855f;
// The values curTarget is compared with; the empty string of an idle worker matches none of them,
// so HasArrived is then false.
constexpr const char* kCrafter = "Crafter";
constexpr const char* kTower = "Tower";
constexpr const char* kWall = "Wall";

// Depth is left out, so a z difference between worker and goal cannot keep the worker from
// arriving.
float PlaneDistance(Vec3 a, Vec3 b) { return Vec2::Distance(a.xy(), b.xy()); }

}  // namespace

void Worker::Awake() { ResolveReferences(); }

// A missing part only leaves its handle empty, and the code that uses it checks first.
void Worker::ResolveReferences() {
    SceneObject& object = gameObject();
    self.Reset(&object);
    worker.Reset(object.Find(workerPath));
    anim.Reset(worker ? worker->GetComponent<Animator>() : nullptr);
    ai.Reset(object.GetComponent<PathAgent>());
    resourceCarry.Reset(object.Find(resourceCarryPath));
    SceneObject* icon = object.Find(resourceIconPath);
    resourceIcon.Reset(icon ? icon->GetComponent<SpriteRenderer>() : nullptr);
    if (!ai) LogWarning("Worker '" + object.Path() + "' has no PathAgent: it cannot walk");
    if (!anim) LogWarning("Worker '" + object.Path() + "' has no animator under '" + workerPath + "'");
}

// Runs on every showing, so a reused worker drops its old goal and its isDeleting mark here.
void Worker::OnEnable() {
    isDeleting = false;
    target.Reset();
    newTarget.Reset();
    crafter.Reset(world().Single<Game>() ? world().Single<Game>()->FindCrafter() : nullptr);
    if (anim) anim->keepAnimatorStateOnDisable = false;
    SetAgentMoving(false);
    if (resourceCarry) resourceCarry->SetActive(false);
    // Cleared before the state changes below, so that Update keeps retrying until ApplyAnimation
    // finds the animator running.
    animationApplied_ = false;
    SetTargetCrafter();
    ChangeState(WorkerState::Run);
    StartRoutine(Behaviour());
    StartRoutine(CheckPosition());
}

void Worker::Setup() { UpdateSpeed(); }

void Worker::UpdateSpeed() {
    const DataManager* dm = world().Single<DataManager>();
    const Upgrade* upgrade = dm ? dm->gm.FindUpgrade("speed") : nullptr;
    // Shared by all workers: the missing upgrade is logged once, not once per worker.
    static bool warned = false;
    if (upgrade) {
        speed = upgrade->CalculateUpgrade(upgrade->GetLevel(dm->data));
    } else if (dm && !warned) {
        warned = true;
        LogWarning(
            "Worker: the configuration has no upgrade \"speed\"; workers keep the speed of their template");
    }
    // The agent may not be looked up yet: a pooled worker gets its speed before it is first shown.
    if (PathAgent* agent = gameObject().GetComponent<PathAgent>()) agent->SetSpeed(speed);
}

void Worker::SetAgentMoving(bool moving) {
    if (ai) ai->SetCanMove(moving);
}

// Entering Idle is what wipes the load and the goal; the other states leave them alone, so the
// load survives from Pick through Run to Drop.
void Worker::ChangeState(WorkerState newState) {
    workerState = newState;
    switch (newState) {
        case WorkerState::Idle:
            load = 0;
            loaded = false;
            SetAgentMoving(false);
            target.Reset();
            targetTower.Reset();
            curTarget.clear();
            runBool_ = pickBool_ = dropBool_ = false;
            break;
        case WorkerState::Run:
            runBool_ = true;
            pickBool_ = dropBool_ = false;
            SetAgentMoving(true);
            break;
        case WorkerState::Pick:
            SetAgentMoving(false);
            pickBool_ = true;
            break;
        case WorkerState::Drop:
            SetAgentMoving(false);
            dropBool_ = true;
            break;
    }
    ApplyAnimation();
}

void Worker::ApplyAnimation() {
    Animator* animator = anim.Get();
    if (!animator || !animator->isActiveAndEnabled()) return;
    animator->SetBool("run", runBool_);
    animator->SetBool("pick", pickBool_);
    animator->SetBool("drop", dropBool_);
    animationApplied_ = true;
}

Vec3 Worker::Position() const { return gameObject().Position(); }

// A null `t` leaves the previous target and destination in force.
void Worker::SetTarget(SceneObject* t, bool offset) {
    if (!t) return;
    target.Reset(t);
    const Collider2D* floor = targetTower ? targetTower->floorCollider.Get() : nullptr;
    // The worker heads for the spot on the tower's floor nearest to where it stands now, not for
    // the centre; kTowerReach is measured from that spot.
    if (curTarget == kTower && floor)
        targetPosition = Vec3{Physics2D::ClosestPoint(*floor, Position().xy()), t->Position().z};
    else
        targetPosition = t->Position();
    // The offset spreads workers around the goal. Its largest length, 0.7, stays below
    // kCrafterReach (1.2), so a worker at its offset point still counts as arrived.
    if (offset) {
        Random& random = GlobalRandom();
        const float a = random.Range(0.0f, kTwoPi);
        const float l = random.Range(0.4f, 0.7f);
        offsetPosition = Vec3{std::sin(a), std::cos(a), 0} * l;
    } else {
        offsetPosition = Vec3{};
    }
    if (ai) ai->SetDestination((targetPosition + offsetPosition).xy());
}

// With no crafter the worker enters Run without a new destination; once it stands still,
// CheckPosition takes it for stuck and calls this again, which repeats the lookup.
void Worker::SetTargetCrafter() {
    // The crafter may have been built or replaced since this worker was shown.
    if (!crafter && world().Single<Game>()) crafter.Reset(world().Single<Game>()->FindCrafter());
    targetTower.Reset();
    curTarget = kCrafter;
    SetTarget(crafter.Get(), true);
    ChangeState(WorkerState::Run);
}

bool Worker::HasArrived() const {
    const Vec3 here = Position();
    // The crafter is measured at its present position, towers and wall points at the position
    // stored by SetTarget.
    if (curTarget == kCrafter) {
        const SceneObject* c = crafter.Get();
        return c && PlaneDistance(here, c->Position()) < kCrafterReach;
    }
    if (curTarget == kTower) return PlaneDistance(here, targetPosition) < kTowerReach;
    if (curTarget == kWall) return PlaneDistance(here, targetPosition) < kWallReach;
    return false;
}

void Worker::FindWork() {
    Game* game = world().Single<Game>();
    if (!game) return;
    size_t picture = 0;
    if (Tower* tower = game->FindTower()) {
        targetTower.Reset(tower);
        newTarget.Reset(&tower->gameObject());
        curTarget = kTower;
        picture = 0;
    } else {
        // Repairs already being carried count as done: with 80 health, 20 on the way and a maximum
        // of 100 the worker stays Idle and asks again at the next poll.
        if (game->wallHealth + game->HealthOnWay() >= game->maxWallHealth) return;
        std::vector<SceneObject*> points;
        for (const ObjectRef& point : game->wallTargets)
            if (SceneObject* p = point.Get()) points.push_back(p);
        // Without a delivery point there is nowhere to carry the material.
        if (points.empty()) return;
        const int drawn = GlobalRandom().Range(0, static_cast<int>(points.size()));
        newTarget.Reset(points[static_cast<size_t>(drawn)]);
        curTarget = kWall;
        picture = 1;
    }
    // The load counts as carried from the start of Pick, before PickUp sets the worker walking.
    loaded = true;
    load = game->maxLoad;
    if (resourceIcon && picture < resourcesIcons.size()) resourceIcon->sprite = resourcesIcons[picture];
    ChangeState(WorkerState::Pick);
}

void Worker::PickUp() {
    SetTarget(newTarget.Get(), false);
    newTarget.Reset();
    ChangeState(WorkerState::Run);
}

// A tower that has vanished leaves targetTower empty while curTarget is still "Tower", so neither
// branch runs and the load is lost. Negative damage repairs the wall: a load of 3 passes -30.
void Worker::DropOff() {
    if (Tower* tower = targetTower.Get())
        tower->AddBullets(load);
    else if (curTarget == kWall && world().Single<Game>())
        world().Single<Game>()->DamageWall(-10.0f * load);
    load = 0;
    loaded = false;
    SetTargetCrafter();
}

// The facing holds while the agent may not move, and a purely vertical direction counts as right.
// The scale is written only when the side changes.
void Worker::RotateTowards(Vec2 dir) {
    if (!ai || !ai->canMove()) return;
    const Direction facing = dir.x < 0 ? Direction::left : Direction::right;
    if (facing == aiDirection) return;
    if (SceneObject* visual = worker.Get())
        visual->SetLocalScale(Vec3{facing == Direction::left ? -kVisualScale : kVisualScale, kVisualScale, kVisualScale});
    aiDirection = facing;
}

void Worker::Update() {
    if (!animationApplied_) ApplyAnimation();
}

void Worker::LateUpdate() {
    if (workerState != WorkerState::Run) return;
    if (target) {
        if (HasArrived())
            ChangeState(curTarget == kTower || curTarget == kWall ? WorkerState::Drop : WorkerState::Idle);
    } else if (curTarget == kTower && loaded) {
        // The tower disappeared during the walk: drop here, since there is no goal left to reach.
        ChangeState(WorkerState::Drop);
    }
    if (ai) RotateTowards(ai->steeringTarget() - Position().xy());
}

Routine Worker::Behaviour() {
    // Drawn once per start, so workers shown together do not all look for work in the same frame.
    const float period = GlobalRandom().Range(0.05f, 0.1f);
    for (;;) {
        co_await WaitSeconds(period);
        if (workerState == WorkerState::Idle) FindWork();
    }
}

Routine Worker::CheckPosition() {
    _lastPosition = Position();
    for (;;) {
        co_await WaitSeconds(kStuckInterval);
        // Less than 0.1 in 0.5 seconds means stuck, so a walking speed under 0.2 units per second
        // would trigger this too.
        if (workerState == WorkerState::Run && Vec3::Distance(Position(), _lastPosition) < kStuckDistance) {
            ChangeState(WorkerState::Drop);
            co_await WaitSeconds(kTurnBackDelay);
            // Nothing is delivered by this routine; a load still held is wiped when the worker
            // turns Idle at the crafter.
            SetTargetCrafter();
        }
        _lastPosition = Position();
    }
}

bool Worker::IsActive() const { return gameObject().activeInHierarchy() && !isDeleting; }

void Worker::DestroyWorker() {
    // Set first, so IsActive is already false while the object is moved and hidden. The object
    // itself is kept, and OnEnable clears the mark.
    isDeleting = true;
    gameObject().SetPosition(kParkedPosition);
    gameObject().SetActive(false);
}

}  // namespace qm
