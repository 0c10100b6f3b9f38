/*
 * Turns the animator's current state and normalized time into offsets and angles for each body
 * part, once per LateUpdate. Binding runs once, from whichever of Awake and OnEnable comes first,
 * and later calls reach the parts through their rig slots. The animation events switch the load
 * picture on and off; a state other than Run, Pick and Drop switches it off every frame.
 */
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
    // Pick and Drop pass their time unwrapped. At 0.5 the sine is 1, and past the end the clamp
    // holds it near 0; unclamped, 1.5 would give -1 and lift the body.
    t = std::clamp(t, 0.0f, 1.0f);
    return std::sin(t * kTau * 0.5f);
}

}  // namespace

void WorkerPose::Bind() {
    if (bound_) return;
    bound_ = true;
    SceneObject& o = gameObject();
    animator_.Reset(o.GetComponent<Animator>());
    // Same order as the enum Part, since the loop index is the rig slot.
    const char* paths[] = {"Body",       "Body/Head",  "Body/Arm_1", "Body/Arm_2",
                           "Body/Leg_1", "Body/Leg_2", "Carry"};
    for (size_t i = 0; i < PartCount; ++i) rig_.Bind(i, o.Find(paths[i]));
}

void WorkerPose::Awake() { Bind(); }

void WorkerPose::OnEnable() {
    Bind();
    ResetPose();
}

void WorkerPose::ResetPose() {
    for (size_t i = 0; i < PartCount; ++i) rig_.Reset(i);
}

void WorkerPose::ShowLoad(bool shown) {
    if (SceneObject* carry = rig_.Part(Carry)) carry->SetActive(shown);
}

void WorkerPose::OnAnimationEvent(const std::string& name) {
    if (name == "PickUp") ShowLoad(true);
    if (name == "DropOff") ShowLoad(false);
}

void WorkerPose::LateUpdate() {
    const Animator* animator = animator_.Get();
    if (!animator) return;
    const AnimatorStateInfo info = animator->GetCurrentStateInfo();
    const float t = info.normalizedTime;
    // Run repeats, so only the fraction counts: 2.25 gives 0.25 and s = 1, one leg fully forward.
    const float cycle = t - std::floor(t);
    const float s = std::sin(cycle * kTau);

    if (info.IsName(WorkerAnimatorController::kRun)) {
        // The absolute value lifts the body twice per cycle, once for each leg's swing.
        const float lift = bob * std::fabs(s);
        rig_.Pose(Body, {0, lift}, 4);
        rig_.Pose(Leg1, {}, stride * s);
        rig_.Pose(Leg2, {}, -stride * s);
        rig_.Pose(Arm1, {}, -armSwing * s);
        rig_.Pose(Arm2, {}, armSwing * s);
        rig_.Pose(Head, {}, 3 * s);
        rig_.Pose(Carry, {0, lift}, 0);
    } else if (info.IsName(WorkerAnimatorController::kPick) || info.IsName(WorkerAnimatorController::kDrop)) {
        // Down to the ground and up again; the arms reach forward at the bottom.
        const float d = Dip(t);
        rig_.Pose(Body, {0, -crouch * d}, 20 * d);
        rig_.Pose(Leg1, {}, 35 * d);
        rig_.Pose(Leg2, {}, -25 * d);
        rig_.Pose(Arm1, {}, 80 * d);
        rig_.Pose(Arm2, {}, 70 * d);
        rig_.Pose(Head, {}, -10 * d);
        rig_.Pose(Carry, {0.35f * d, -1.4f * d}, 0);
    } else {
        ShowLoad(false);  // an idle worker holds nothing
        const float breath = std::sin(t * kTau);
        rig_.Pose(Body, {0, 0.03f * breath}, 0);
        rig_.Pose(Leg1, {}, 0);
        rig_.Pose(Leg2, {}, 0);
        rig_.Pose(Arm1, {}, 4 * breath);
        rig_.Pose(Arm2, {}, -4 * breath);
        rig_.Pose(Head, {}, 2 * breath);
    }
}

}  // namespace qm
