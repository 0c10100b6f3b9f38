/*
 * Turns the animator's current state and time into offsets and angles for the body parts once per
 * frame. Bind finds the parts a single time, from Awake or OnEnable, whichever runs first.
 * OnEnable then resets the pose, so a zombie reused from the pool does not come back lying in its
 * death pose. LateUpdate picks one branch by state name, and a part which that branch leaves out
 * keeps its last pose.
 */
#include "enemies/ZombiePose.h"

#include "enemies/ZombieAnimations.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr float kTau = 6.2831855f;

// The clamp lets callers pass times outside a phase: before it the result is 0, after it 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void ZombiePose::Bind() {
    if (bound_) return;
    bound_ = true;
    SceneObject& o = gameObject();
    animator_.Reset(o.GetComponent<Animator>());
    // Same order as the Part values before Popup, since the index is the rig slot; change both
    // together.
    const char* paths[] = {"Body",       "Body/Head",  "Body/Arm_1", "Body/Arm_2",
                           "Body/Leg_1", "Body/Leg_2", "Shock"};
    for (int i = 0; i < Popup; ++i) rig_.Bind(static_cast<size_t>(i), o.Find(paths[i]));
    SceneObject* parent = o.parent();
    rig_.Bind(Popup, parent ? parent->Find("Coins") : nullptr);
}

void ZombiePose::Awake() { Bind(); }

void ZombiePose::ResetPose() {
    // The popup's scale belongs to the zombie's reward code.
    for (int i = 0; i < Popup; ++i) rig_.Reset(static_cast<size_t>(i), true);
    if (SceneObject* shock = rig_.Part(Shock)) shock->SetActive(false);
    if (SceneObject* popup = rig_.Part(Popup)) popup->SetLocalPosition(rig_.RestPosition(Popup));
}

void ZombiePose::OnEnable() {
    Bind();
    ResetPose();
}

void ZombiePose::Pose(Part part, Vec2 offset, float rotation, Vec2 scale) {
    rig_.Pose(part, offset, rotation, facing);
    rig_.Scale(part, scale);
}

void ZombiePose::LateUpdate() {
    const Animator* animator = animator_.Get();
    if (!animator) return;
    SceneObject& self = gameObject();
    const AnimatorStateInfo info = animator->GetCurrentStateInfo();
    const float t = info.normalizedTime;
    // The fraction of the current loop: t = 2.25 gives 0.25, where s peaks at 1.
    const float cycle = t - std::floor(t);
    const float s = std::sin(cycle * kTau);
    const float lean = crawling ? -80.0f : 0.0f;  // a crawler lies along its way, head first

    if (info.IsName(ZombieAnimations::kWalk)) {
        if (crawling) {
            Pose(Body, {0, bob * std::fabs(s)}, lean + 4 * s);
            Pose(Arm1, {}, armReach + 35 * s);
            Pose(Arm2, {}, armReach - 35 * s);
            Pose(Leg1, {}, 8 * s);
            Pose(Leg2, {}, -8 * s);
            Pose(Head, {}, 6 * s);
        } else {
            Pose(Body, {0, bob * std::fabs(s)}, 3 * s);
            Pose(Arm1, {}, armReach + 12 * s);
            Pose(Arm2, {}, armReach - 12 * s);
            Pose(Leg1, {}, stride * s);
            Pose(Leg2, {}, -stride * s);
            // Half the angle keeps the sine from going negative, so the head nods one way and back
            // once per stride.
            Pose(Head, {}, 5 * std::sin(cycle * kTau * 0.5f));
        }
    } else if (info.IsName(ZombieAnimations::kAttack)) {
        // Arms go up for most of the blow, come down hard where the blow lands, and recover.
        const float raise = cycle < 0.55f ? Smooth(cycle / 0.55f) : 1 - Smooth((cycle - 0.55f) / 0.12f);
        const float recover = cycle > 0.67f ? Smooth((cycle - 0.67f) / 0.33f) : 0;
        // With armReach 70 the arms reach 170 degrees at cycle 0.55, drop to 100 by 0.67 and ease
        // back to 70 at the end.
        const float arms =
            armReach + 100 * raise + 30 * (1 - raise) * (1 - recover) * (cycle > 0.55f ? 1.0f : 0.0f);
        Pose(Body, {0, -0.04f * (1 - raise)}, 10 * raise - 8 * (1 - raise) * (cycle > 0.55f ? 1.0f : 0.0f));
        Pose(Arm1, {}, arms);
        Pose(Arm2, {}, arms + 8);
        Pose(Leg1, {}, 6);
        Pose(Leg2, {}, -6);
        Pose(Head, {}, 6 * raise);
    } else if (info.IsName(ZombieAnimations::kShocked)) {
        // A jitter that changes every frame, the same in every replay.
        const float j = static_cast<float>(self.world().time().frameCount % 4) - 1.5f;
        Pose(Body, {0.03f * j, 0.02f * -j}, lean + 6 * j);
        Pose(Arm1, {}, armReach + 40 * j);
        Pose(Arm2, {}, armReach - 40 * j);
        Pose(Head, {}, 10 * j);
        if (SceneObject* shock = rig_.Part(Shock)) shock->SetActive(true);
        // Returning here skips the last line, which would hide the shock again.
        return;
    } else if (info.IsName(ZombieAnimations::kDeath) || info.IsName(ZombieAnimations::kDeathHeadshot)) {
        const bool headshot = info.IsName(ZombieAnimations::kDeathHeadshot);
        // Uses t rather than cycle, so the body stays down once t passes 1. The sink starts at
        // 0.6, before the fall ends at 0.7.
        const float fall = Smooth(t / 0.7f);
        const float sink = Smooth((t - 0.6f) / 0.4f);
        // A crawler already leans -80, so it turns only 10 degrees further, while a walker tips
        // over by 85.
        Pose(Body, {0.25f * fall, -0.5f * fall - 0.4f * sink}, lean + (crawling ? -10.0f : 85.0f) * fall,
             {1, 1 - 0.6f * sink});
        Pose(Arm1, {}, armReach * (1 - fall) + 30 * fall);
        Pose(Arm2, {}, armReach * (1 - fall) + 40 * fall);
        Pose(Leg1, {}, 20 * fall);
        Pose(Leg2, {}, -10 * fall);
        if (headshot)
            Pose(Head, {-0.6f * fall, 1.4f * fall}, 280 * fall, {1 - 0.7f * sink, 1 - 0.7f * sink});
        else
            Pose(Head, {}, 20 * fall);
        if (SceneObject* popup = rig_.Part(Popup)) {
            // Measured from the rest position, so the rise does not add up from frame to frame.
            const Vec3& p = rig_.RestPosition(Popup);
            popup->SetLocalPosition(Vec3{p.x, p.y + 1.2f * Smooth(t), p.z});
        }
    }
    if (SceneObject* shock = rig_.Part(Shock)) shock->SetActive(false);
}

}  // namespace qm
