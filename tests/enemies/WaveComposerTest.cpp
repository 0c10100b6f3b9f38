/*
 * Checks the functions that turn a wave plan into a list of enemies: choosing the plan, scaling
 * health, drawing a speed, choosing the band of distances and placing groups and their members.
 * They take their data and random source as arguments, so no world is needed and a fixed seed
 * repeats the same draws. Most tests pin down one function with exact numbers or bounds; the
 * compose test checks order, kinds and placement together.
 */
#include "enemies/WaveComposer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

// The four numbers of a kind read as base health, health added per wave, lowest speed and highest
// speed. The health and speed tests depend on this order.
Waves MakeWaves() {
    // Each kind's block differs so that a mix-up between kinds shows.
    return Waves(10, 2.5f, 1, 2,          // z1
                 20, 0.3f, 0.5f, 0.75f,   // z2
                 100, 12, 0.25f, 0.5f,    // z3
                 500, 50.1f, 0.2f, 0.3f,  // b1
                 0, 0, {5});
}

TEST(WaveComposer, PlanIsTheNextWaveOrTheLast) {
    std::vector<WavePlan> plans;
    for (int level = 1; level <= 30; ++level)
        plans.emplace_back(level, std::vector<WaveData>{{0, "z1", level}});
    // The argument counts from 0 and levels from 1, so the plan sought has level argument + 1: 0
    // finds level 1 and 29 finds level 30.
    EXPECT_EQ(WaveComposer::ChoosePlan(plans, 0)->level, 1) << "the first wave of a map";
    EXPECT_EQ(WaveComposer::ChoosePlan(plans, 29)->level, 30);
    EXPECT_EQ(WaveComposer::ChoosePlan(plans, 40)->level, 30) << "beyond the plan the highest wave repeats";
    // With no plans there is no last one to fall back on, so the result is null and a caller has
    // to check for it.
    EXPECT_EQ(WaveComposer::ChoosePlan({}, 0), nullptr);

    // A gap in the plan also falls back to the last plan, not to the nearest one.
    std::vector<WavePlan> gappy;
    gappy.emplace_back(1, std::vector<WaveData>{});
    gappy.emplace_back(5, std::vector<WaveData>{});
    gappy.emplace_back(9, std::vector<WaveData>{});
    // The argument 2 asks for level 3, which lies between the plans for 1 and 5, and the answer is
    // still the last plan.
    EXPECT_EQ(WaveComposer::ChoosePlan(gappy, 2)->level, 9);
}

TEST(WaveComposer, HealthIsTheCeilingOfBasePlusRateTimesWave) {
    const Waves w = MakeWaves();
    // Health can be compared exactly because a ceiling is a whole number. The big row is 100 + 12
    // * 3 = 136 and the boss row 500 + 50.1 * 40 = 2504.
    struct Case {
        enemyTypes type;
        int wave;
        float health;
    } cases[] = {
        {enemyTypes::walk, 0, 10},    // ceil(Base) on the first wave
        {enemyTypes::walk, 1, 13},    // 12.5 rounds up
        {enemyTypes::walk, 40, 110},  // exact values stay
        {enemyTypes::crawl, 1, 21},   // 20.3
        {enemyTypes::big, 3, 136},
        {enemyTypes::boss, 40, 2504},  // wave 40 with a plan that stops at 30 still scales
        {enemyTypes::bomber, 1, 13},   // never spawned; takes the walker's values
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaveComposer::Health(w, c.type, c.wave), c.health)
            << EnemyTypeName(c.type) << " wave " << c.wave;
}

TEST(WaveComposer, SpeedStaysInTheKindsBand) {
    const Waves w = MakeWaves();
    Random random(3);
    // The bounds are the last two numbers of each kind's block in MakeWaves: 1 to 2 for z1 and
    // 0.25 to 0.5 for z3.
    for (int i = 0; i < 200; ++i) {
        const float walk = WaveComposer::Speed(w, enemyTypes::walk, random);
        const float big = WaveComposer::Speed(w, enemyTypes::big, random);
        ASSERT_GE(walk, 1.0f);
        ASSERT_LE(walk, 2.0f);
        ASSERT_GE(big, 0.25f);
        ASSERT_LE(big, 0.5f);
    }
}

TEST(WaveComposer, OffsetBandsAndTheirCaps) {
    // The rows fit a minimum of 13 + level and a maximum of 15 + level, each 2 more when extended,
    // then capped at 20 and 27. The maximum does not follow the capped minimum: level 10 gives 23,
    // cut to 20, but 25 stays 25.
    struct Case {
        int highest;
        bool extended;
        float min, max;
    } cases[] = {
        {1, false, 14, 16}, {1, true, 16, 18},    // no tower counts as level 1
        {5, false, 18, 20}, {5, true, 20, 22},    //
        {7, false, 20, 22}, {10, false, 20, 25},  // the minimum is capped at 20 first
        {10, true, 20, 27}, {12, false, 20, 27},  // and the maximum at 27
        {30, true, 20, 27},
    };
    for (const Case& c : cases) {
        const auto o = WaveComposer::SpawnOffsets(c.highest, c.extended);
        EXPECT_EQ(o.minOffset, c.min) << "level " << c.highest << (c.extended ? " extended" : "");
        EXPECT_EQ(o.maxOffset, c.max) << "level " << c.highest << (c.extended ? " extended" : "");
    }
}

TEST(WaveComposer, AngleZeroIsStraightUpAndAnglesRunClockwise) {
    Random random(1);
    // Lies off the origin on every axis, so a result that left out the crafter's position would
    // fail.
    const Vec3 crafter{2, -3, 4};
    struct Case {
        float angle;
        Vec2 direction;
    } cases[] = {{0, {0, 1}}, {90, {1, 0}}, {180, {0, -1}}, {270, {-1, 0}}, {45, {0.70710678f, 0.70710678f}}};
    for (const Case& c : cases) {
        // Equal minimum and maximum distances take chance out of the result. The direction is
        // (sin, cos) of the angle, so 90 degrees lands at (2 + 20, -3) = (22, -3).
        const Vec3 p = WaveComposer::GetDirectionPosition(crafter, c.angle, 20, 20, random);
        EXPECT_NEAR(p.x, crafter.x + c.direction.x * 20, 1e-4f) << c.angle;
        EXPECT_NEAR(p.y, crafter.y + c.direction.y * 20, 1e-4f) << c.angle;
        EXPECT_EQ(p.z, crafter.z);
    }
}

TEST(WaveComposer, ComposesEveryGroupInOrderAroundItsCentre) {
    // Each entry reads angle, kind code and count, and the counts add up to the ten enemies
    // expected below. The upper-case Z1 and the unknown x9 both come out as walkers.
    const WavePlan plan(
        4, {{90, "z1", 3}, {0, "z2", 2}, {180, "Z1", 1}, {270, "b1", 1}, {0, "z3", 2}, {10, "x9", 1}});
    const Vec3 crafter{0, 0, 1.5f};
    const WaveComposer::Offsets offsets{16, 18};
    Random random(11);
    const auto list = WaveComposer::Compose(plan, crafter, offsets, random);
    const enemyTypes expected[] = {enemyTypes::walk,  enemyTypes::walk, enemyTypes::walk, enemyTypes::crawl,
                                   enemyTypes::crawl, enemyTypes::walk, enemyTypes::boss, enemyTypes::big,
                                   enemyTypes::big,   enemyTypes::walk};
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].enemyType, expected[i]) << i;
        // Compose does not scale by kind: the boss carries the same health 10 and speed 1 as a
        // walker.
        EXPECT_EQ(list[i].health, 10);
        EXPECT_EQ(list[i].speed, 1);
        EXPECT_EQ(list[i].position.z, crafter.z);
        const float distance = list[i].position.xy().Length();
        // The crafter is at the origin in x and y, so the length is the distance from it. A centre
        // 16 to 18 away and members within 2 of it give 14 to 20.
        EXPECT_GE(distance, offsets.minOffset - 2 - 1e-4f) << i;
        EXPECT_LE(distance, offsets.maxOffset + 2 + 1e-4f) << i;
    }
    // The first group stands to the right of the crafter (90 degrees), the second above it.
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(list[i].position.x, 12) << i;
    // With a centre at least 16 out and members within 2 of it, 12 leaves some slack yet fails for
    // a group on the wrong side.
    for (size_t i = 3; i < 5; ++i) EXPECT_GT(list[i].position.y, 12) << i;
    // Members of one group share a centre: no two are farther apart than the group's diameter.
    EXPECT_LE(Vec2::Distance(list[0].position.xy(), list[2].position.xy()), 4.0f + 1e-4f);
}

TEST(WaveComposer, SpawnPositionsFillTheDiscOfRadiusTwo) {
    Random random(5);
    const Vec3 centre{10, 10, 0};
    float farthest = 0;
    int quadrants[4] = {};
    for (int i = 0; i < 400; ++i) {
        const Vec3 p = WaveComposer::GetSpawnPosition(centre, 0, 2, random);
        const Vec2 d = (p - centre).xy();
        farthest = std::max(farthest, d.Length());
        // Adds 1 for left of the centre and 2 for below it, so an offset of (-1, -1) counts in
        // quadrant 3.
        ++quadrants[(d.x >= 0 ? 0 : 1) + (d.y >= 0 ? 0 : 2)];
    }
    EXPECT_LE(farthest, 2.0f + 1e-5f);
    EXPECT_GT(farthest, 1.9f);
    // An even spread puts about 100 of the 400 points in each quadrant, so 60 allows for chance
    // but fails if a quadrant is missed.
    for (int q : quadrants) EXPECT_GT(q, 60) << "every bearing is drawn";
}

}  // namespace
}  // namespace qm
