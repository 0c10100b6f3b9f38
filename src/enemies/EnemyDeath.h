#pragma once
// On a zombie's visual child: the death animation's closing `Death` event returns the zombie to the
// pool.

#include "engine/AnimationEventReceiver.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class Enemy;

class EnemyDeath : public ComponentOf<EnemyDeath>, public AnimationEventReceiver {
public:
    EnemyDeath() = default;
    EnemyDeath(const EnemyDeath& other) : ComponentOf(other) {}

    Handle<Enemy> enemy;

    void Awake() override;
    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace qm
