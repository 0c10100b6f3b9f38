#pragma once
// A pooled homing shot: flies to its aim point, wherever that moves, and applies the shot's damage to
// its zombie on arrival. It does not look at whether the zombie is still alive.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class Enemy;

class Bullet : public ComponentOf<Bullet> {
public:
    /// Closer than this to the aim point counts as arrived.
    static constexpr float kHitDistance = 0.1f;

    Handle<Enemy> enemy;
    ObjectRef target;
    ObjectRef self;
    float damage = 0;
    float speed = 0;
    bool isHeadshot = false;

    void Init(Enemy* hitEnemy, SceneObject* aimPoint, float shotDamage, float shotSpeed, bool headshot);

    void Awake() override { self.Reset(&gameObject()); }
    void Update() override;
};

}  // namespace qm
