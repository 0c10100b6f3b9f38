#pragma once
// On a big zombie's visual child: passes the attack animation's `Attack` and `AttackFinished`
// events to its EnemyBig.

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class EnemyBig;

class EnemyBigAttack : public ComponentOf<EnemyBigAttack>, public AnimationEventReceiver {
public:
    EnemyBigAttack() = default;
    EnemyBigAttack(const EnemyBigAttack& other) : ComponentOf(other) {}

    Handle<EnemyBig> enemy;

    void Awake() override;
    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace qm
