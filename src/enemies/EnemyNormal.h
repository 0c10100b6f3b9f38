#pragma once
// A walker: roams between the roaming points and never touches the wall.

#include "enemies/Enemy.h"

namespace qm {

class EnemyNormal : public ComponentOf<EnemyNormal, Enemy> {
public:
    EnemyNormal() { enemyType = enemyTypes::walk; }
};

}  // namespace qm
