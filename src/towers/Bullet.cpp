/*
 * Steps the shot towards the aim point's current position on each Update and, once it is close
 * enough, calls Hit on the zombie and deactivates the shot. Init must set the handles first.
 */
#include "towers/Bullet.h"

#include "enemies/Enemy.h"

#include "engine/SceneObject.h"

namespace qm {
namespace {

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float distance = d.Length();
    // Lands exactly on the target instead of overshooting: 0.3 away with a step of 0.5 ends there.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + d * (maxDelta / distance);
}

}  // namespace

void Bullet::Init(Enemy* hitEnemy, SceneObject* aimPoint, float shotDamage, float shotSpeed, bool headshot) {
    enemy.Reset(hitEnemy);
    target.Reset(aimPoint);
    damage = shotDamage;
    speed = shotSpeed;
    isHeadshot = headshot;
}

void Bullet::Update() {
    SceneObject& body = gameObject();
    const SceneObject* aim = target.Get();
    // The aim point is gone: the shot ends without a hit.
    if (!aim) {
        body.SetActive(false);
        return;
    }
    const Vec3 goal = aim->Position();
    const Vec3 now = MoveTowards(body.Position(), goal, speed * time().deltaTime);
    body.SetPosition(now);
    if (Vec3::Distance(now, goal) >= kHitDistance) return;
    if (Enemy* hit = enemy.Get()) hit->Hit(damage, isHeadshot);
    body.SetActive(false);
}

}  // namespace qm
