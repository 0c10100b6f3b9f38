/*
 * Turns a wave plan into a list of placed zombies and works out the stats of each kind. Compose
 * takes a plan, such as ChoosePlan returns, and a distance band, such as SpawnOffsets returns,
 * then draws one centre per group and scatters that group around it. Health and Speed are separate
 * lookups that Compose does not call.
 */
#include "enemies/WaveComposer.h"

#include <cmath>

namespace qm {

WaveComposer::Offsets WaveComposer::SpawnOffsets(int highestNodeLevel, bool wallExtended) {
    const float h = static_cast<float>(highestNodeLevel);
    Offsets o = wallExtended ? Offsets{h + 15, h + 17} : Offsets{h + 13, h + 15};
    // Each end is capped alone: level 6 gives 19 to 21, or with the extended wall 21 to 23, which
    // becomes 20 to 23.
    if (o.minOffset > 20) o.minOffset = 20;
    if (o.maxOffset > 27) o.maxOffset = 27;
    return o;
}

const WavePlan* WaveComposer::ChoosePlan(const std::vector<WavePlan>& plans, int wave) {
    for (const WavePlan& plan : plans)
        if (plan.level == wave + 1) return &plan;
    // The fallback is the last plan by position, and it also serves a gap in the levels.
    return plans.empty() ? nullptr : &plans.back();
}

Vec3 WaveComposer::GetDirectionPosition(Vec3 center, float angle, float min, float max, Random& random) {
    const float a = angle * 0.017453292f;
    const float d = random.Range(min, max);
    return center + Vec3{std::sin(a), std::cos(a), 0} * d;
}

Vec3 WaveComposer::GetSpawnPosition(Vec3 center, float min, float max, Random& random) {
    const float b = random.Range(0.0f, 6.2831855f);
    // A radius drawn evenly, not by area, makes the points denser toward the centre.
    const float r = random.Range(min, max);
    return center + Vec3{std::sin(b), std::cos(b), 0} * r;
}

std::vector<EnemySpawn> WaveComposer::Compose(const WavePlan& plan, Vec3 crafterPosition, Offsets offsets,
                                              Random& random) {
    std::vector<EnemySpawn> list;
    for (const WaveData& group : plan.waveData) {
        const enemyTypes kind = EnemyTypeFromKey(group.enemyType);
        const Vec3 centre =
            GetDirectionPosition(crafterPosition, group.angle, offsets.minOffset, offsets.maxOffset, random);
        for (int i = 0; i < group.amount; ++i) {
            EnemySpawn spawn;
            spawn.enemyType = kind;
            // Every kind gets the same health and speed here; the per-kind values come from Health
            // and Speed.
            spawn.health = 10;
            spawn.speed = 1;
            spawn.position = GetSpawnPosition(centre, 0, 2, random);
            list.push_back(spawn);
        }
    }
    return list;
}

WaveComposer::KindValues WaveComposer::ValuesOf(const Waves& w, enemyTypes type) {
    switch (type) {
        case enemyTypes::crawl:
            return {w.z2Base, w.z2Rate, w.z2MinSpeed, w.z2MaxSpeed};
        case enemyTypes::big:
            return {w.z3Base, w.z3Rate, w.z3MinSpeed, w.z3MaxSpeed};
        case enemyTypes::boss:
            return {w.b1Base, w.b1Rate, w.b1MinSpeed, w.b1MaxSpeed};
        default:
            return {w.z1Base, w.z1Rate, w.z1MinSpeed, w.z1MaxSpeed};
    }
}

float WaveComposer::Health(const Waves& waves, enemyTypes type, int wave) {
    const KindValues v = ValuesOf(waves, type);
    // Base 10, rate 1.5 and wave 3 give 14.5, rounded up to 15.
    return std::ceil(v.base + v.rate * static_cast<float>(wave));
}

float WaveComposer::Speed(const Waves& waves, enemyTypes type, Random& random) {
    const KindValues v = ValuesOf(waves, type);
    return random.Range(v.minSpeed, v.maxSpeed);
}

}  // namespace qm
