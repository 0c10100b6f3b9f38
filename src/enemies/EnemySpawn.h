#pragma once
// One planned zombie of the current wave. Health and speed are placeholders at composition: the real
// values are computed when the zombie is let onto the field.

#include "enemies/EnemyTypes.h"

#include "engine/Math.h"

namespace qm {

struct EnemySpawn {
    enemyTypes enemyType = enemyTypes::walk;
    float health = 10;
    float speed = 1;
    Vec3 position{};
};

}  // namespace qm
