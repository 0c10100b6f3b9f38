/*
 * Puts towers on a field with zombies and checks how they choose targets, spend ammunition, deal
 * damage and take on upgrades. Most tests get a full tower with its own firing stopped, call Shoot
 * by hand and read the outcome from the flying bullets, the target list and the damage on the way.
 * The field is stepped after zombies are added, before the tower looks for them. Recalling the
 * bullets between volleys lets each volley be counted alone. Tests that bound random outcomes seed
 * the shared random source first.
 */
#include "battle/FieldWorld.h"

#include "engine/Label.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

using test::FieldWorld;

// The node must carry a Tower: the component is dereferenced without a check.
Tower& TowerOf(const Building& node) { return *node.gameObject().GetComponent<Tower>(); }

/// A finished, full tower on the middle slot, at (0, 1). Its own firing cycle is stopped: the test
/// calls Shoot.
Tower& MiddleTower(FieldWorld& f, int level) {
    Tower& tower = TowerOf(*f.Place(4, level));
    tower.bullets = tower.maxBullets;
    // The first cycle may still be waiting as an invoke or already be running as a routine, so
    // both are ended. A volley of the tower's own would upset the counts of bullets and shots.
    tower.CancelInvoke("StartShooting");
    tower.StopAllRoutines();
    return tower;
}

TEST(TowerCombat, ALevelThreeTowerWithTwoBulletsFiresAtTheFirstTwoEngaged) {
    FieldWorld f;
    Tower& tower = MiddleTower(f, 3);
    // Fewer units than the three places of a level-3 tower, so the volley has to run out partway
    // through the target list.
    tower.bullets = 2;
    Enemy* near = f.AddZombie<EnemyNormal>({0, 2}, 1000);
    Enemy* middle = f.AddZombie<EnemyNormal>({0, 3}, 1000);
    Enemy* far = f.AddZombie<EnemyNormal>({0, 4}, 1000);
    f.Step();

    tower.Shoot();
    ASSERT_EQ(tower.targets.size(), 3u);
    EXPECT_EQ(tower.targets[0].Get(), &near->gameObject()) << "engaged nearest first";
    EXPECT_EQ(tower.targets[2].Get(), &far->gameObject());
    std::vector<Bullet*> flying = f.Flying();
    ASSERT_EQ(flying.size(), 2u);
    std::vector<const Enemy*> hit;
    for (Bullet* b : flying) hit.push_back(b->enemy.Get());
    // Bullets leave in the order of engagement, one unit each, so the two units go to the nearest
    // two.
    EXPECT_EQ(hit, (std::vector<const Enemy*>{near, middle}));
    EXPECT_EQ(tower.bullets, 0);
    // A target that got no bullet must not be marked, or it would be passed over as already
    // covered.
    EXPECT_EQ(far->damageOnWay, 0);
    EXPECT_GT(near->damageOnWay, 0);
    // The trigger set by Shoot shows in the animator's state only after a step.
    f.Step();
    EXPECT_EQ(tower.anim->CurrentStateName(), "Shoot") << "a volley plays the shooting animation";

    f.Recall();
    tower.Shoot();
    EXPECT_TRUE(f.Flying().empty()) << "nothing more until refilled";
    tower.AddBullets(5);
    EXPECT_EQ(tower.bullets, 5);
    tower.Shoot();
    // With 5 units all three targets are served and 5 - 3 = 2 remain, out of the 30 a level-3
    // tower holds.
    EXPECT_EQ(f.Flying().size(), 3u);
    EXPECT_EQ(tower.bullets, 2);
    EXPECT_FLOAT_EQ(tower.BarFill(), 2.0f / 30.0f);
}

// Each row fires 10 volleys of a level-20 tower at 20 zombies, which makes 200 shots. Crawlers get
// a band centred on half of them, and the boss must never be hit in the head although the tower's
// headshot chance is 1.
TEST(TowerCombat, TowerFrenzyMakesEveryShotAHeadshotExceptForCrawlersAndTheBoss) {
    struct Case {
        const char* kind;
        Enemy* (*add)(FieldWorld&, Vec2);
        int low, high;  // headshots out of 200
    };
    const Case cases[] = {
        {"walker", [](FieldWorld& f, Vec2 p) { return f.AddZombie<EnemyNormal>(p, 500); }, 200, 200},
        {"big", [](FieldWorld& f, Vec2 p) { return f.AddZombie<EnemyBig>(p, 500); }, 200, 200},
        {"crawler", [](FieldWorld& f, Vec2 p) { return f.AddZombie<EnemyCrawl>(p, 500); }, 70, 130},
        {"boss", [](FieldWorld& f, Vec2 p) { return f.AddZombie<EnemyBoss>(p, 500); }, 0, 0},
    };
    for (const Case& c : cases) {
        // Seeded per row, so the crawler count does not depend on which tests or rows ran before.
        GlobalRandom().Seed(12);
        FieldWorld f;
        // Switched on before the tower is placed: this test does not call UpgradeTowers, and the
        // new tower must already have the chance of 1.
        f.PowerupOf("tower_frenzy").isActive = true;
        Tower& tower = MiddleTower(f, 20);
        EXPECT_EQ(tower.headshot, 1);
        // Lays the zombies out in four rows of five: x runs from -2 to 2 and y from 2 to 5, so
        // number 19 stands at (2, 5).
        for (int i = 0; i < 20; ++i)
            c.add(f, Vec2{static_cast<float>(i % 5) - 2, 2.0f + static_cast<float>(i / 5)});
        f.Step();
        int headshots = 0, shots = 0;
        for (int round = 0; round < 10; ++round) {
            tower.bullets = tower.maxBullets;
            tower.Shoot();
            for (Bullet* b : f.Flying()) {
                ++shots;
                if (!b->isHeadshot) continue;
                ++headshots;
                EXPECT_EQ(b->damage, b->enemy->health) << "a headshot deals the zombie's health";
                EXPECT_EQ(b->target, b->enemy->aimHead);
            }
            // Recall has to take back the damage on the way as well as the bullets. Each headshot
            // covers a zombie's full health, so without that the second volley would find no
            // target among the walkers.
            f.Recall();
        }
        EXPECT_EQ(shots, 200) << c.kind;
        EXPECT_GE(headshots, c.low) << c.kind;
        EXPECT_LE(headshots, c.high) << c.kind;
    }
}

// A body shot deals a random share of the tower's damage, between a least share and 1. For walkers
// the least share is the accuracy itself. The crawler rows fit one and a half times the accuracy,
// capped at 1: 0.6 gives 0.9, and 0.67 would give 1.005, so 1.
TEST(TowerCombat, AccuracySetsTheLeastShareOfABodyShotsDamage) {
    struct Case {
        const char* kind;
        int accuracyLevel;  // upgrade value 33 + level
        bool crawler;
        float least;
    };
    const Case cases[] = {
        {"walker at 60", 27, false, 0.6f},  {"crawler at 60", 27, true, 0.9f},
        {"crawler at 67", 34, true, 1.0f},  {"walker at 67", 34, false, 0.67f},
        {"crawler at 100", 67, true, 1.0f},
    };
    for (const Case& c : cases) {
        GlobalRandom().Seed(5);
        FieldWorld f;
        f.SetUpgradeLevel("tower_accuracy", c.accuracyLevel);
        Tower& tower = MiddleTower(f, 10);
        f.game->UpgradeTowers();
        for (int i = 0; i < 10; ++i) {
            const Vec2 at{static_cast<float>(i % 5) - 2, 2.0f + static_cast<float>(i / 5)};
            if (c.crawler)
                f.AddZombie<EnemyCrawl>(at, 1000);
            else
                f.AddZombie<EnemyNormal>(at, 1000);
        }
        f.Step();
        // Start values outside the possible shares, so the first body shot replaces both.
        float lowest = 2, highest = 0;
        int bodyShots = 0;
        // 40 volleys at 10 zombies give up to 400 shots; more than 300 must be left once headshots
        // are taken out, enough to come close to both ends of the range.
        for (int round = 0; round < 40; ++round) {
            tower.bullets = tower.maxBullets;
            tower.Shoot();
            for (Bullet* b : f.Flying()) {
                // A headshot deals the zombie's health, here 1000, which would ruin the measured
                // shares.
                if (b->isHeadshot) continue;
                ++bodyShots;
                lowest = std::min(lowest, b->damage / tower.damage);
                highest = std::max(highest, b->damage / tower.damage);
                EXPECT_EQ(b->target, b->enemy->aimBody);
            }
            f.Recall();
        }
        ASSERT_GT(bodyShots, 300) << c.kind;
        EXPECT_GE(lowest, c.least - 1e-6f) << c.kind;
        EXPECT_LE(highest, 1.0f + 1e-6f) << c.kind;
        EXPECT_LT(lowest, c.least + 0.02f) << c.kind << ": the whole range comes out";
        // With a least share of 1 the lower bound already pins each body shot to full damage, so
        // there is no spread to look for.
        if (c.least < 1) {
            EXPECT_GT(highest, 0.98f) << c.kind;
        }
    }
}

TEST(TowerCombat, AZombieWithEnoughDamageOnTheWayIsNeitherEngagedNorShot) {
    FieldWorld f;
    Tower& tower = MiddleTower(f, 3);
    Enemy* covered = f.AddZombie<EnemyNormal>({0, 2}, 20);
    Enemy* open = f.AddZombie<EnemyNormal>({0, 3}, 20);
    f.Step();
    // Equal to its health of 20: reaching the health is enough to count as covered, it need not be
    // exceeded.
    covered->damageOnWay = 20;
    tower.Shoot();
    ASSERT_EQ(tower.targets.size(), 1u) << "free places stay free";
    EXPECT_EQ(tower.targets[0].Get(), &open->gameObject());
    ASSERT_EQ(f.Flying().size(), 1u);

    // The first shot puts at least 25 x 0.33 on the way; a second one would be wasted.
    open->damageOnWay = 20;
    // 25 x 0.33 is 8.25, which may leave a zombie with 20 health open, so the figure was raised by
    // hand to the full 20. The bullet of the first volley is still in the air, hence one flying
    // and not two.
    tower.Shoot();
    EXPECT_TRUE(tower.targets.empty()) << "dropped once its health is on the way";
    EXPECT_EQ(f.Flying().size(), 1u);
}

TEST(TowerCombat, AnEmptyPoolStillSpendsTheUnit) {
    FieldWorld f;
    Tower& tower = MiddleTower(f, 3);
    tower.bullets = 5;
    for (float y : {2.0f, 3.0f, 4.0f}) f.AddZombie<EnemyNormal>({0, y}, 100);
    f.Step();
    // The recipe goes first, then the bullets: with either left the pooler could still hand one
    // out.
    f.pooler->itemsToPool.clear();
    for (const ObjectRef& b : f.pooler->pooledObjects) f.world.Destroy(b.Get());
    f.Step();
    tower.Shoot();
    // Three targets cost three units, 5 - 3 = 2, although no bullet appears.
    EXPECT_EQ(tower.bullets, 2);
    EXPECT_TRUE(f.Flying().empty());
    // Damage on the way without a bullet would never be taken off again and would shield the
    // zombie from later shots.
    for (SceneObject* z : f.enemies->Children()) EXPECT_EQ(z->GetComponent<Enemy>()->damageOnWay, 0);
}

// Two conditions are told apart here: IsInRange looks at the shape alone, while FindTarget also
// wants the distance to be within range. (6.5, 0) is inside the shape but farther than 6. (2.65,
// 4.59) is only about 5.3 away but outside the shape.
TEST(TowerCombat, RangeIsAnEllipseCutByTheRange) {
    FieldWorld f;
    Tower& tower = MiddleTower(f, 1);  // at (0, 1), range 6
    ASSERT_FLOAT_EQ(tower.range, 6);
    const struct {
        Vec2 offset;
        bool inShape;
        bool engaged;
    } cases[] = {
        {{5.9f, 0}, true, true},        {{-5.9f, 0}, true, true},
        {{6.5f, 0}, true, false},  // sideways: range decides
        {{7.3f, 0}, false, false},      {{0, 4.3f}, true, true},
        {{0, -4.3f}, true, true},       {{0, 4.4f}, false, false},
        {{3, 3.5f}, true, true},        {{4, 3.8f}, true, true},
        {{2.65f, 4.59f}, false, false},  // nearer than the range, but above the shape
    };
    for (const auto& c : cases) {
        // Offsets are relative to the tower, so its place (0, 1) is added to get a field position.
        EXPECT_EQ(tower.IsInRange(Vec3{c.offset + Vec2{0, 1}, 0}), c.inShape)
            << c.offset.x << "," << c.offset.y;
        f.AddZombie<EnemyNormal>(c.offset + Vec2{0, 1}, 100);
        f.Step();
        EXPECT_EQ(tower.FindTarget() != nullptr, c.engaged) << c.offset.x << "," << c.offset.y;
        // One zombie at a time: a leftover from the previous row could be found in place of the
        // new one.
        f.world.Destroy(f.enemies->GetChild(0));
        f.Step();
    }
}

TEST(TowerCombat, StatsFollowUpgradesLevelAndPowerups) {
    FieldWorld f;
    Tower& tower = MiddleTower(f, 4);
    f.SetUpgradeLevel("tower_range", 8);     // 80
    f.SetUpgradeLevel("tower_damage", 3);    // 40
    f.SetUpgradeLevel("tower_accuracy", 7);  // 40
    f.SetUpgradeLevel("tower_headshot", 6);  // 10
    // Recomputes the stats of towers that already stand; the test calls it again after each change
    // of powerups.
    f.game->UpgradeTowers();
    EXPECT_FLOAT_EQ(f.game->towerRange, 80);
    // The game's range of 80 becomes 12 on the tower, 0.15 for each point. Accuracy and headshot
    // are turned from percent into shares, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(tower.range, 12);
    EXPECT_FLOAT_EQ(tower.damage, 40);
    EXPECT_FLOAT_EQ(tower.accuracy, 0.4f);
    EXPECT_FLOAT_EQ(tower.headshot, 0.1f);
    EXPECT_EQ(tower.maxTargets, 4);
    EXPECT_FLOAT_EQ(tower.maxBullets, 40);

    f.PowerupOf("battle_drums").isActive = true;
    f.PowerupOf("tower_frenzy").isActive = true;
    f.game->UpgradeTowers();
    // The drums triple the damage, 40 x 3 = 120. Back at 40 once they are off, the value is shown
    // to be worked out afresh and not multiplied onto the last one.
    EXPECT_FLOAT_EQ(tower.damage, 120);
    EXPECT_FLOAT_EQ(tower.headshot, 1);
    f.PowerupOf("battle_drums").isActive = false;
    f.PowerupOf("tower_frenzy").isActive = false;
    f.game->UpgradeTowers();
    EXPECT_FLOAT_EQ(tower.damage, 40);
    EXPECT_FLOAT_EQ(tower.headshot, 0.1f);

    tower.rof = 3;
    tower.UpgradeLevel(5);
    EXPECT_EQ(tower.rof, tower.baseRof) << "a new look resets the firing rate";
}

TEST(TowerCombat, BulletsHomeOnTheirAimPointAndHitOnArrival) {
    FieldWorld f;
    Tower& tower = MiddleTower(f, 1);
    // A headshot would take the whole health whatever the tests before drew from the shared random
    // source; this one is about the flight.
    tower.headshot = 0;
    Enemy* zombie = f.AddZombie<EnemyNormal>({0, 4}, 1000);
    f.Step();
    tower.Shoot();
    ASSERT_EQ(f.Flying().size(), 1u);
    Bullet* bullet = f.Flying()[0];
    const float damage = bullet->damage;
    // Read before any step, so this is the starting point, 0.6 above the tower's place.
    EXPECT_EQ(bullet->gameObject().Position2D(), (Vec2{0, 1.6f}));
    EXPECT_EQ(zombie->damageOnWay, damage);

    const Vec3 at = zombie->gameObject().localPosition();
    zombie->gameObject().SetLocalPosition({2, at.y, at.z});  // moves away; the bullet follows
    // Ten steps are too few to arrive and 30 more are enough. Health stays untouched until
    // arrival, and the hit then also takes the bullet's damage off damageOnWay.
    f.Step(10);
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    EXPECT_EQ(zombie->health, 1000);
    f.Step(30);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(zombie->health, 1000 - damage);
    EXPECT_FLOAT_EQ(zombie->damageOnWay, 0);

    // An aim point that is gone ends the flight without a hit.
    tower.Shoot();
    ASSERT_EQ(f.Flying().size(), 1u);
    // Only the aim point is destroyed; the zombie itself stays, so its unchanged health shows that
    // no hit was dealt.
    f.world.Destroy(f.Flying()[0]->target.Get());
    f.Step(2);
    EXPECT_TRUE(f.Flying().empty());
    EXPECT_FLOAT_EQ(zombie->health, 1000 - damage);
}

TEST(TowerCombat, TowersFireOutOfStepEveryRofSeconds) {
    GlobalRandom().Seed(3);
    FieldWorld f;
    // Taken straight from the slot and not through MiddleTower, because the tower's own cycle is
    // the subject here.
    Tower& tower = TowerOf(*f.Place(4, 1));
    EXPECT_TRUE(tower.IsInvoking("StartShooting")) << "the first cycle waits a random part of rof";
    tower.bullets = 10;
    // Enough health that body shots neither kill it nor cover it with damage on the way, so the
    // tower keeps a target.
    f.AddZombie<EnemyNormal>({0, 3}, 100000);
    f.Step(61);
    EXPECT_FALSE(tower.IsInvoking("StartShooting"));
    const float afterFirst = tower.bullets;
    EXPECT_LE(afterFirst, 9);
    tower.rof = 0.5f;  // read anew at each wait
    f.Step(120);
    // Four shots are expected at the shorter wait; one more or less is allowed because the wait
    // already running may end anywhere in the span.
    EXPECT_GE(afterFirst - tower.bullets, 3);
    EXPECT_LE(afterFirst - tower.bullets, 5);

    // A tower still building runs its cycle but does not fire.
    Tower& building = TowerOf(*f.Place(6, 1));
    building.SetBuilding();
    building.bullets = 10;
    f.Step(90);
    EXPECT_EQ(building.bullets, 10);
    EXPECT_FALSE(building.IsActive());
}

TEST(TowerCombat, TheAmmunitionTotalCountsActiveTowers) {
    FieldWorld f;
    SceneObject* text = f.world.CreateObject("TextBullet");
    f.game->textBullet.Reset(text->AddComponent<Label>());
    // The first pass runs inside StartRoutine, so the label has to be set beforehand and the text
    // can be read without a step.
    f.game->StartRoutine(f.game->BulletUpdate());
    EXPECT_EQ(f.game->textBullet->text(), "0/0") << "no tower: zero over zero";

    Tower& a = TowerOf(*f.Place(4, 2));
    a.bullets = 12.5f;
    Tower& b = TowerOf(*f.Place(5, 1));
    b.bullets = 3;
    Tower& building = TowerOf(*f.Place(6, 3));
    building.SetBuilding();
    building.bullets = 30;
    // Long enough for the next pass. Stocks are 12.5 + 3 = 15.5 and capacities 20 + 10 = 30; with
    // no zombies on the field nothing is fired in between.
    f.Step(13);
    EXPECT_EQ(f.game->textBullet->text(), "16/30")
        << "15.5 rounds half away from zero; the building tower counts not";
    EXPECT_FLOAT_EQ(f.game->curBullets, 15.5f);
    EXPECT_FLOAT_EQ(f.game->bullets, 15.5f);
}

}  // namespace
}  // namespace qm
