#pragma once
// On a boss's visual child: passes the attack animation's `Attack` and `AttackFinished`
// events to its EnemyBoss.

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class EnemyBoss;

class EnemyBossAttack : public ComponentOf<EnemyBossAttack>, public AnimationEventReceiver {
public:
    EnemyBossAttack() = default;
    EnemyBossAttack(const EnemyBossAttack& other) : ComponentOf(other) {}

    Handle<EnemyBoss> enemy;

    void Awake() override;
    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace qm
