#pragma once
// The arithmetic of a wave: which plan a wave number takes, how far from the crafter its groups
// appear, where each zombie is placed, and the health and speed of each kind. The wave spawner
// gathers the inputs from the scene and the saved state; everything here is pure and draws from the
// random source it is given.

#include "data/ConfigRecords.h"
#include "enemies/EnemySpawn.h"
#include "enemies/EnemyTypes.h"

#include "engine/Math.h"
#include "engine/Random.h"

#include <vector>

namespace qm {

class WaveComposer {
public:
    struct Offsets {
        float minOffset = 0;
        float maxOffset = 0;
    };

    /// The distance band of the groups: a few units beyond the reach of the strongest tower, farther
    /// once the base has been extended, and capped at 20 and 27.
    static Offsets SpawnOffsets(int highestNodeLevel, bool wallExtended);
    /// The plan whose `level` is wave + 1, else the last plan (waves beyond the plan repeat the
    /// highest); nullptr only for an empty list.
    static const WavePlan* ChoosePlan(const std::vector<WavePlan>& plans, int wave);
    /// A group centre: `angle` degrees clockwise from straight up, at a distance drawn from [min, max].
    static Vec3 GetDirectionPosition(Vec3 center, float angle, float min, float max, Random& random);
    /// A point at a random bearing and a distance drawn from [min, max] around `center`.
    static Vec3 GetSpawnPosition(Vec3 center, float min, float max, Random& random);
    /// Every zombie of the plan, group by group, in plan order.
    static std::vector<EnemySpawn> Compose(const WavePlan& plan, Vec3 crafterPosition, Offsets offsets,
                                           Random& random);

    /// ceil(Base + Rate x wave) of the kind; kinds without values of their own take the walker's.
    static float Health(const Waves& waves, enemyTypes type, int wave);
    /// A speed drawn from [MinSpeed, MaxSpeed] of the kind.
    static float Speed(const Waves& waves, enemyTypes type, Random& random);

private:
    struct KindValues {
        float base, rate, minSpeed, maxSpeed;
    };
    static KindValues ValuesOf(const Waves& waves, enemyTypes type);
};

}  // namespace qm
