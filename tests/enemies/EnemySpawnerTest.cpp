/*
 * Drives whole waves through the spawner and checks its counters, the HUD, the saved file and the
 * reported statistics. Most tests set a plan, call SpawnEnemy, kill zombies by hand and then run
 * to just before and just after a deadline. Two clocks matter throughout: a spawning pass every 5
 * s from the wave's start, and the close 3.5 s after the last kill. Both are approached with about
 * 0.1 s to spare, so a change to either delay breaks several tests at once.
 */
#include "battle/Building.h"
#include "enemies/BattleFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

using test::BattleFixture;

class EnemySpawnerTest : public BattleFixture {};

TEST_F(EnemySpawnerTest, StartingAWaveSavesSpawnsAndReportsOnce) {
    EXPECT_EQ(counter->text(), "0") << "nothing on the field before the first wave";
    EXPECT_TRUE(spawner->buttonSpawn->activeSelf());
    Plan({{0, "z1", 3}});
    spawner->SpawnEnemy();
    // Flush comes before the file is looked for, so the check does not depend on a save that is
    // still pending.
    ASSERT_TRUE(dm->Flush());
    EXPECT_TRUE(std::filesystem::exists(dm->saveGameFile)) << "the base is saved first";
    EXPECT_TRUE(spawner->waveActive);
    EXPECT_EQ(OnField().size(), 3u) << "the first pass runs at once";
    EXPECT_EQ(spawner->enemyCount, 3);
    EXPECT_EQ(counter->text(), "3");
    EXPECT_EQ(StatsWith("&type=start"), 1);
    EXPECT_TRUE(spawner->waveStart->activeSelf());
    EXPECT_FALSE(spawner->buttonSpawn->activeSelf()) << "the button closes for the battle";
    EXPECT_TRUE(spawner->footer->activeSelf());
    EXPECT_FALSE(spawner->leftIdle->activeSelf());

    spawner->SpawnEnemy();
    EXPECT_EQ(spawner->totalZombies, 3) << "a second start during the wave is ignored";
    EXPECT_EQ(OnField().size(), 3u);
    EXPECT_EQ(StatsWith("&type=start"), 1);
}

TEST_F(EnemySpawnerTest, HealthAndBandFollowTheWaveAndTheBase) {
    std::vector<WavePlan> plans;
    // Thirty plans, of which only the last has a big zombie and the wrongly cased key. Finding
    // those on the field proves that wave 41 fell back to plan 30 and not to some other one.
    for (int level = 1; level <= 30; ++level)
        plans.emplace_back(level, level == 30 ? std::vector<WaveData>{{180, "z3", 1}, {0, "Z1", 2}}
                                              : std::vector<WaveData>{{0, "z2", 1}});
    dm->gm.wavePlan = plans;
    // Counts finished waves, so the next is number 41 and health grows by 40 steps: 120 + 25 * 40
    // = 1120 for the big zombie and 20 + 6 * 40 = 260 for a walker.
    spawner->wave = 40;
    dm->data.wallExtends = std::vector<int>{1};
    spawner->SpawnEnemy();
    EXPECT_EQ(spawner->minOffset, 16) << "no tower counts as level 1; an expansion moves the band out";
    EXPECT_EQ(spawner->maxOffset, 18);
    const std::vector<Enemy*> field = OnField();
    ASSERT_EQ(field.size(), 3u) << "wave 41 takes the last plan";
    int walkers = 0;
    for (Enemy* e : field) {
        if (e->enemyType == enemyTypes::big) {
            EXPECT_EQ(e->maxHealth, std::ceil(120.0f + 25.0f * 40));
            EXPECT_LT(e->gameObject().Position2D().y - crafter->Position2D().y, -12)
                << "angle 180 is straight down";
            continue;
        }
        ++walkers;
        EXPECT_EQ(e->enemyType, enemyTypes::walk) << "a key in the wrong case walks";
        EXPECT_EQ(e->maxHealth, 260);
        EXPECT_EQ(e->health, 260);
        EXPECT_GE(e->speed, 2);
        EXPECT_LE(e->speed, 3);
        const Vec2 fromCrafter = e->gameObject().Position2D() - crafter->Position2D();
        EXPECT_GT(fromCrafter.y, 12) << "angle 0 is straight up";
        // The band runs from 16 to 18 and a place may be shifted by up to 2, giving distances from
        // 14 to 20. The small extra allows for float rounding.
        EXPECT_GE(fromCrafter.Length(), 16 - 2 - 1e-4f);
        EXPECT_LE(fromCrafter.Length(), 18 + 2 + 1e-4f);
    }
    EXPECT_EQ(walkers, 2);
}

TEST_F(EnemySpawnerTest, TheStrongestTowerPushesTheRingOutToItsCaps) {
    auto addTower = [&](int level) {
        SceneObject* t = world.CreateObject("Tower", game->buildingContainer.Get());
        Building* node = t->AddComponent<Building>();
        node->nodeType = "Tower";
        node->nodeLevel = level;
    };
    crafter->AddComponent<Building>()->nodeType = "Crafter";
    crafter->GetComponent<Building>()->nodeLevel = 30;  // the crafter's level does not count
    // The strongest tower is added in the middle, so taking the first or the last one found would
    // give the wrong ring.
    addTower(3);
    addTower(10);
    addTower(4);
    struct Case {
        bool extended;
        float min, max;
    } cases[] = {{false, 20, 25}, {true, 20, 27}};
    for (const Case& c : cases) {
        dm->data.wallExtends = c.extended ? std::vector<int>{2} : std::vector<int>{};
        // Called directly because it works out the ring without starting a wave, which lets both
        // cases run on the same base. The expansion moves the outer edge from 25 to 27, while the
        // inner edge stays at 20.
        spawner->GetNumberOfEnemies(0);
        EXPECT_EQ(spawner->minOffset, c.min);
        EXPECT_EQ(spawner->maxOffset, c.max);
    }
}

TEST_F(EnemySpawnerTest, AWaveOf200PlacesAtMost150AndTheRestAsPlacesFree) {
    Plan({{0, "z1", 120}, {90, "z2", 80}});
    spawner->SpawnEnemy();
    EXPECT_EQ(OnField().size(), 150u);
    EXPECT_EQ(spawner->curZombieIndex, 150);
    EXPECT_EQ(spawner->totalZombies, 200);
    EXPECT_EQ(counter->text(), "200");
    EXPECT_FALSE(spawner->CanSpawn());

    Run(1);
    // Taken once before the kills: a dying zombie drops out of OnField, so asking again inside the
    // loop would shift the indices.
    std::vector<Enemy*> field = OnField();
    for (int i = 0; i < 3; ++i) field[static_cast<size_t>(i)]->KillEnemy();
    EXPECT_EQ(spawner->curZombies, 147);
    EXPECT_EQ(counter->text(), "197");
    // Together with the second above this makes 4.9 s since the start, just short of the pass at 5
    // s; the next 0.2 s cross it.
    Run(3.9f);
    EXPECT_EQ(OnField().size(), 147u) << "the next pass comes 5 s after the first";
    Run(0.2f);
    EXPECT_EQ(OnField().size(), 150u);
    EXPECT_EQ(spawner->curZombieIndex, 153);
    // The three freed walkers do not serve the crawlers that come next: the pool grew by one copy per
    // zombie that found no free one of its kind.
    EXPECT_EQ(spawner->pooledObjects.size(), 156u);
}

TEST_F(EnemySpawnerTest, TheWaveClosesOnce3Point5SecondsAfterTheLastKill) {
    Plan({{0, "z1", 3}});
    spawner->SpawnEnemy();
    const float gemsBefore = dm->data.gems;
    for (Enemy* e : OnField()) e->Hit(1000, false);
    EXPECT_EQ(spawner->killedZombies, 3);
    EXPECT_EQ(counter->text(), "0");
    // The run stops at 3.4 s and then at 3.6 s, on either side of the 3.5 s delay.
    Run(3.4f);
    EXPECT_EQ(spawner->wave, 0);
    EXPECT_TRUE(spawner->waveActive);
    EXPECT_EQ(StatsWith("&type=completed&done=1"), 0);
    Run(0.2f);
    EXPECT_EQ(spawner->wave, 1) << "one wave step";
    EXPECT_FALSE(spawner->waveActive);
    EXPECT_EQ(dm->data.gems, gemsBefore + 1) << "one gem (the kills paid coins)";
    EXPECT_EQ(StatsWith("&type=completed&done=1"), 1);
    EXPECT_TRUE(spawner->waveClear->activeSelf());
    EXPECT_TRUE(spawner->buttonSpawn->activeSelf()) << "back to idle";
    EXPECT_EQ(spawner->enemyKilled, 3);
    EXPECT_EQ(dm->data.killedZombies, 3) << "each kill raised the quest counter";
    // Long enough for two more spawning passes and for a second close, if either could still do
    // something after the wave has ended.
    Run(10);
    EXPECT_EQ(spawner->wave, 1);
    EXPECT_EQ(StatsWith("&type=completed&done=1"), 1);
    EXPECT_TRUE(OnField().empty());
    for (const ObjectRef& z : spawner->pooledObjects) EXPECT_FALSE(z->activeSelf()) << "all back in the pool";
}

TEST_F(EnemySpawnerTest, AfterTheWallFallsTheBattleStandsStill) {
    Plan({{0, "z1", 3}, {0, "z1", 2}});
    // Three of the five are placed. The kill below frees a place, so a pass after the fall would
    // have room for another zombie; curZombieIndex staying at 3 shows that none came.
    spawner->maxZombies = 3;  // two wait for a later pass
    spawner->SpawnEnemy();
    game->gameLoaded = true;
    game->maxWallHealth = 100;
    game->wallHealth = 10;
    OnField()[0]->Hit(1000, false);  // one kill before the fall pays as usual
    const float coinsAtFall = dm->data.money;
    // Flushing first writes out what the start and the kill left to save, so a later change of the
    // file time can only come from a save after the fall.
    ASSERT_TRUE(dm->Flush());
    const auto savedAtFall = std::filesystem::last_write_time(dm->saveGameFile);
    const std::vector<Enemy*> walking = OnField();
    ASSERT_EQ(walking.size(), 2u);
    std::vector<Vec2> where;
    for (Enemy* e : walking) where.push_back(e->gameObject().Position2D());

    game->DamageWall(10);
    ASSERT_TRUE(game->gameOver);
    for (Enemy* e : walking) e->Hit(1000, false);
    // Negative damage is a repair, here large enough to lift the wall off 0 if it were let
    // through.
    game->DamageWall(-50);
    game->SaveCurrentLevel();
    Run(12);  // passes at 5 s and 10 s, and time for a wave close

    EXPECT_EQ(game->wallHealth, 0) << "no repair raises the fallen wall";
    EXPECT_EQ(dm->data.money, coinsAtFall) << "no kill pays after the fall";
    EXPECT_EQ(spawner->killedZombies, 1);
    EXPECT_EQ(spawner->curZombieIndex, 3) << "nothing more comes onto the field";
    for (size_t i = 0; i < walking.size(); ++i) {
        EXPECT_TRUE(walking[i]->IsActive());
        EXPECT_LT(Vec2::Distance(walking[i]->gameObject().Position2D(), where[i]), 1e-4f) << "zombies halt";
    }
    EXPECT_EQ(spawner->wave, 0) << "no wave closes";
    EXPECT_EQ(StatsWith("&type=completed&done=1"), 0);
    ASSERT_TRUE(dm->Flush());
    EXPECT_EQ(std::filesystem::last_write_time(dm->saveGameFile), savedAtFall) << "nothing is saved";
}

TEST_F(EnemySpawnerTest, RestartLevelCountsTheFieldAsKills) {
    Plan({{0, "z1", 3}, {90, "z3", 1}});
    spawner->SpawnEnemy();
    spawner->levelEnd->SetActive(true);  // the wall fell
    Run(0.5f);
    OnField()[0]->Hit(1000, true);  // already dying: counted once, not again
    // One of the four is already dying and counted; the restart adds the other three. That makes 4
    // of 4, so the normal close still follows 3.5 s later.
    spawner->RestartLevel();
    EXPECT_TRUE(OnField().empty());
    EXPECT_EQ(spawner->killedZombies, 4);
    EXPECT_EQ(spawner->enemyKilled, 4);
    EXPECT_EQ(spawner->enemyCount, 0);
    EXPECT_FALSE(spawner->levelEnd->activeSelf());
    EXPECT_FALSE(spawner->waveActive);
    Run(3.6f);
    EXPECT_EQ(spawner->wave, 1) << "every zombie of the wave was on the field: the wave closes";
    EXPECT_EQ(StatsWith("&type=completed&done=1"), 1);
}

TEST_F(EnemySpawnerTest, RestartLevelWithZombiesStillToComeStaysIdle) {
    Plan({{0, "z1", 160}});
    spawner->SpawnEnemy();
    spawner->RestartLevel();
    // Only 150 of the 160 were placed, so the kills cannot reach the total and the wave stays
    // open. The 11 s below cover the passes at 5 s and 10 s, which would otherwise bring in the
    // last ten.
    EXPECT_EQ(spawner->killedZombies, 150);
    Run(11);
    EXPECT_TRUE(OnField().empty()) << "no zombie walks in while the base is idle";
    EXPECT_EQ(spawner->wave, 0);
    EXPECT_EQ(StatsWith("&type=completed&done=1"), 0);

    spawner->SpawnEnemy();
    EXPECT_EQ(spawner->totalZombies, 160) << "the same wave starts again from its beginning";
    EXPECT_EQ(spawner->killedZombies, 0);
    EXPECT_EQ(OnField().size(), 150u);
}

TEST_F(EnemySpawnerTest, EachWaveStartAddsASpawningLoop) {
    Plan({{0, "z1", 1}});
    spawner->SpawnEnemy();
    OnField()[0]->KillEnemy();
    Run(3.6f);
    ASSERT_EQ(spawner->wave, 1);
    // The 152 zombies are 150 for the field and two spare, one for each place freed below.
    Plan({{0, "z1", 152}}, 2);
    spawner->SpawnEnemy();  // 1.4 s before the first loop's next pass
    EXPECT_EQ(OnField().size(), 150u);
    OnField()[0]->KillEnemy();
    // Times from the first start: the second wave begins at 3.6 s and this run ends at 5.1 s, just
    // past the first loop's pass at 5 s. The second loop's own pass is due at 8.6 s, between the
    // two runs that follow, and the first loop's next one only at 10 s.
    Run(1.5f);
    EXPECT_EQ(OnField().size(), 150u) << "the first wave's loop still runs and fills the place";
    OnField()[0]->KillEnemy();
    Run(3.4f);
    EXPECT_EQ(OnField().size(), 149u);
    Run(0.2f);
    EXPECT_EQ(OnField().size(), 150u) << "the second loop's pass, 5 s after its start";
}

TEST_F(EnemySpawnerTest, DumpCountsTheFieldByKind) {
    Plan({{0, "z1", 2}, {90, "z2", 1}, {180, "z3", 1}, {270, "b1", 1}});
    spawner->SpawnEnemy();
    // Kills one of the two walkers. It moves from "walk" to "dying" and leaves "onField" at 4,
    // while "totalZombies" keeps all 5 of the wave.
    OnField()[0]->Hit(1000, false);
    nlohmann::ordered_json state;
    spawner->WriteState(state);
    const auto& e = state.at("enemies");
    EXPECT_EQ(e.at("onField"), 4);
    EXPECT_EQ(e.at("walk"), 1);
    EXPECT_EQ(e.at("crawl"), 1);
    EXPECT_EQ(e.at("big"), 1);
    EXPECT_EQ(e.at("boss"), 1);
    EXPECT_EQ(e.at("dying"), 1);
    EXPECT_EQ(e.at("totalZombies"), 5);
}

}  // namespace
}  // namespace qm
