#include "towers/WorkerPose.h"

#include "towers/WorkerAnimatorController.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

constexpr float kTau = 6.2831855f;

/// 0 at both ends of a clip, 1 in its middle.
float Dip(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return std::sin(t * kTau * 0.5f);
}

}  // namespace

WorkerPose::WorkerPose(const WorkerPose& other)
    : ComponentOf(other),
      stride(other.stride),
      armSwing(other.armSwing),
      bob(other.bob),
      crouch(other.crouch) {}

void WorkerPose::Bind() {
    if (bound_) return;
    bound_ = true;
    SceneObject& o = gameObject();
    animator_.Reset(o.GetComponent<Animator>());
    const char* paths[] = {"Body",       "Body/Head",  "Body/Arm_1", "Body/Arm_2",
                           "Body/Leg_1", "Body/Leg_2", "Carry"};
    for (size_t i = 0; i < rest_.size(); ++i) {
        Rest& r = rest_[i];
        r.object.Reset(o.Find(paths[i]));
        if (SceneObject* part = r.object.Get()) {
            r.position = part->localPosition();
            r.rotation = part->localRotation();
        }
    }
}

void WorkerPose::Awake() { Bind(); }

void WorkerPose::OnEnable() {
    Bind();
    ResetPose();
}

void WorkerPose::ResetPose() {
    for (Rest& r : rest_)
        if (SceneObject* part = r.object.Get()) {
            part->SetLocalPosition(r.position);
            part->SetLocalRotation(r.rotation);
        }
}

void WorkerPose::ShowLoad(bool shown) {
    if (SceneObject* carry = rest_[Carry].object.Get()) carry->SetActive(shown);
}

void WorkerPose::OnAnimationEvent(const std::string& name) {
    if (name == "PickUp") ShowLoad(true);
    if (name == "DropOff") ShowLoad(false);
}

void WorkerPose::Pose(Part part, Vec2 offset, float rotation) {
    const Rest& r = rest_[part];
    SceneObject* o = r.object.Get();
    if (!o) return;
    o->SetLocalPosition(Vec3{r.position.x + offset.x, r.position.y + offset.y, r.position.z});
    o->SetLocalRotation(r.rotation + rotation);
}

void WorkerPose::LateUpdate() {
    const Animator* animator = animator_.Get();
    if (!animator) return;
    const AnimatorStateInfo info = animator->GetCurrentStateInfo();
    const float t = info.normalizedTime;
    const float cycle = t - std::floor(t);
    const float s = std::sin(cycle * kTau);

    if (info.IsName(WorkerAnimatorController::kRun)) {
        const float lift = bob * std::fabs(s);
        Pose(Body, {0, lift}, 4);
        Pose(Leg1, {}, stride * s);
        Pose(Leg2, {}, -stride * s);
        Pose(Arm1, {}, -armSwing * s);
        Pose(Arm2, {}, armSwing * s);
        Pose(Head, {}, 3 * s);
        Pose(Carry, {0, lift}, 0);
    } else if (info.IsName(WorkerAnimatorController::kPick) || info.IsName(WorkerAnimatorController::kDrop)) {
        // Down to the ground and up again; the arms reach forward at the bottom.
        const float d = Dip(t);
        Pose(Body, {0, -crouch * d}, 20 * d);
        Pose(Leg1, {}, 35 * d);
        Pose(Leg2, {}, -25 * d);
        Pose(Arm1, {}, 80 * d);
        Pose(Arm2, {}, 70 * d);
        Pose(Head, {}, -10 * d);
        Pose(Carry, {0.35f * d, -1.4f * d}, 0);
    } else {
        ShowLoad(false);  // an idle worker holds nothing
        const float breath = std::sin(t * kTau);
        Pose(Body, {0, 0.03f * breath}, 0);
        Pose(Leg1, {}, 0);
        Pose(Leg2, {}, 0);
        Pose(Arm1, {}, 4 * breath);
        Pose(Arm2, {}, -4 * breath);
        Pose(Head, {}, 2 * breath);
    }
}

}  // namespace qm
