#pragma once
// On a zombie's visual child: poses the body parts each frame from what its animator plays, so that
// walking, crawling, battering the wall, the shock and both deaths look different. Purely visual:
// it reads the animator and moves the parts, and nothing in the rules reads it back.
//
// Angles are set as for a zombie facing right; the mirrored zombie's parent turns them with it.
//
// Parts (children of the visual child): "Body" with "Body/Head", "Body/Arm_1", "Body/Arm_2",
// "Body/Leg_1", "Body/Leg_2"; optional "Shock" (shown while shocked). The reward popup "Coins" is a
// sibling of the visual child and rises while the zombie dies.

#include "engine/Component.h"
#include "engine/FieldTable.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/PoseRig.h"

namespace qm {

class Animator;

class ZombiePose : public ComponentOf<ZombiePose> {
public:
    ZombiePose() = default;
    /// A copy takes the listed fields; the parts are found again.
    ZombiePose(const ZombiePose& other) : ComponentOf(other) { CopyFields(*this, other); }

    template <typename V>
    static void Fields(V& v) {
        v.Value("crawling", &ZombiePose::crawling);
        v.Value("facing", &ZombiePose::facing);
        v.Value("stride", &ZombiePose::stride);
        v.Value("armReach", &ZombiePose::armReach);
        v.Value("bob", &ZombiePose::bob);
    }

    /// Low to the ground, pulling itself on its arms.
    bool crawling = false;
    /// +1 when the pictures face right, -1 when they face left (the boss).
    float facing = 1;
    /// Leg swing either way in degrees.
    float stride = 24;
    /// How far the arms reach forward while walking, degrees from hanging down.
    float armReach = 70;
    /// Height of the walking bob, in local units.
    float bob = 0.06f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    enum Part { Body, Head, Arm1, Arm2, Leg1, Leg2, Shock, Popup, PartCount };
    void Bind();
    void ResetPose();
    /// Offsets and angles are given for pictures that face right.
    void Pose(Part part, Vec2 offset, float rotation, Vec2 scale = {1, 1});

    Handle<Animator> animator_;
    PoseRig rig_;
    bool bound_ = false;
};

}  // namespace qm
