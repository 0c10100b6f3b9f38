#pragma once
// A crawler: roams like a walker, low to the ground.

#include "enemies/Enemy.h"

namespace qm {

class EnemyCrawl : public ComponentOf<EnemyCrawl, Enemy> {
public:
    EnemyCrawl() { enemyType = enemyTypes::crawl; }
};

}  // namespace qm
