#pragma once
// The boss: batters the wall like a big zombie, but after more than `maxAttacks` blows it leaves for
// a roaming point and pauses (AttackWall) before it heads for the wall again. Shock and nukes do not
// touch it. Its pictures face the other way, so its facing is mirrored.

#include "engine/FieldTable.h"
#include "enemies/Enemy.h"

namespace qm {

class EnemyBoss : public ComponentOf<EnemyBoss, Enemy> {
public:
    EnemyBoss() { enemyType = enemyTypes::boss; }

    float attackStrength = 15;

    template <typename V>
    static void Fields(V& v) {
        Enemy::Fields(v);
        v.Value("attackStrength", &EnemyBoss::attackStrength);
    }

    void Awake() override;
    /// One blow: the wall loses attackStrength and the blow is counted.
    void Attack();
    /// The end of a blow: the boss may move, then decides whether to leave.
    void AttackFinished();
    void CheckBehaviour();
    /// The pause away from the wall: 8 to 15 s of game time, then a new blow count and back.
    Routine AttackWall();

    /// An even count from 6 to 12: an integer from 3 to 6, doubled.
    static int DrawMaxAttacks();
};

}  // namespace qm
