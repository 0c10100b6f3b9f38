#pragma once
// A big zombie ("crusher"): marches to the nearest wall piece and batters it, one blow per `Attack`
// event of its attack animation, for as long as it stands there.

#include "engine/FieldTable.h"
#include "enemies/Enemy.h"

namespace qm {

class EnemyBig : public ComponentOf<EnemyBig, Enemy> {
public:
    EnemyBig() { enemyType = enemyTypes::big; }

    float attackStrength = 10;

    template <typename V>
    static void Fields(V& v) {
        Enemy::Fields(v);
        v.Value("attackStrength", &EnemyBig::attackStrength);
    }

    /// One blow: the wall loses attackStrength.
    void Attack();
    /// The end of a blow: the zombie may move again (it stops anew while it stands at the wall).
    void AttackFinished();
};

}  // namespace qm
