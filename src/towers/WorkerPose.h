#pragma once
// On a worker's visual child: poses the body parts each frame from what its animator plays (a
// stride while running, a crouch to pick up and to put down, a slow breath while idle) and shows the
// carried load from the moment the pick clip takes it (its "PickUp" event) until the drop clip puts
// it down ("DropOff") or the worker stands idle. Purely visual: nothing in the rules reads it back.
//
// Parts (children of the visual child): "Body" with "Body/Head", "Body/Arm_1", "Body/Arm_2",
// "Body/Leg_1", "Body/Leg_2"; the load picture "Carry".

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/FieldTable.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/PoseRig.h"

#include <string>

namespace qm {

class Animator;

class WorkerPose : public ComponentOf<WorkerPose>, public AnimationEventReceiver {
public:
    WorkerPose() = default;
    /// A copy takes the listed fields; the parts are found again.
    WorkerPose(const WorkerPose& other) : ComponentOf(other) { CopyFields(*this, other); }

    template <typename V>
    static void Fields(V& v) {
        v.Value("stride", &WorkerPose::stride);
        v.Value("armSwing", &WorkerPose::armSwing);
        v.Value("bob", &WorkerPose::bob);
        v.Value("crouch", &WorkerPose::crouch);
    }

    /// Leg swing either way in degrees.
    float stride = 30;
    /// Arm swing either way in degrees.
    float armSwing = 25;
    /// Height of the running bob, in local units.
    float bob = 0.12f;
    /// How far the body sinks at the bottom of a crouch, in local units.
    float crouch = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnAnimationEvent(const std::string& name) override;

private:
    enum Part { Body, Head, Arm1, Arm2, Leg1, Leg2, Carry, PartCount };
    void Bind();
    void ResetPose();
    void ShowLoad(bool shown);

    PoseRig rig_;
    Handle<Animator> animator_;
    bool bound_ = false;
};

}  // namespace qm
