// What the powerups do on the field: the nuke's blasts and their timing, and the shock.

#include "data/Powerup.h"
#include "enemies/BattleFixture.h"

#include "pathfinding/PathAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qm {
namespace {

// Runs the nuke and the shock on a small battle field and checks what they do to the zombies,
// frame by frame. The fixture adds the powerups, their tuning and the scene objects the game needs
// for them, and WalkersAt sets standing targets at known places. The tests then call the game's
// activation and deactivation directly, without a powerup cell, so each test ends the effect
// itself. Later checks rely on zombies staying in container order, since results are matched to
// positions by index.
class PowerupEffectsTest : public test::BattleFixture {
protected:
    PowerupEffectsTest() {
        // The effect objects created below follow the same order, so index 0 of powerupGame is the
        // shock and index 1 the nuke, as the tests use them.
        for (const char* type : {"zombie_emp", "zombie_nuke", "battle_drums", "tower_frenzy"})
            dm->gm.powerupData.emplace_back(type, type, "", 0.0f);
        Tune("zombie_emp_duration", 8);
        Tune("zombie_nuke_duration", 5);
        Tune("zombie_nuke_number", 3);
        game->nukeContainer.Reset(world.CreateObject("Nukes"));
        game->nukeExplosion.Reset(world.CreateTemplate("Blast"));
        for (const char* name : {"EmpField", "NukeField", "DrumsBase", "FrenzyBase"}) {
            game->powerupGame.emplace_back(world.CreateObject(name));
            // The effects start hidden, so that a test finding one active knows the activation
            // showed it.
            game->powerupGame.back()->SetActive(false);
        }
    }

    /// Sets the powerup upgrade `type` to give `value` at level 0.
    void Tune(const std::string& type, float value) {
        // The old entry goes first, so a test can tune a type again and leave just one entry for
        // it: StrikeTimesTest replaces the count of 3 set by the constructor.
        auto& upgrades = dm->gm.upgradesData;
        std::erase_if(upgrades, [&](const Upgrade& u) { return u.upgradeType == type; });
        upgrades.emplace_back(type, "powerup", type, "", "", 0, 1, value, 1, value + 10, false);
    }
    Powerup& Find(const char* type) { return *dm->gm.FindPowerup(type); }

    /// Starts a wave of walkers (crawlers beyond the pool's four walkers) and stops them where `at`
    /// says, in container order.
    std::vector<Enemy*> WalkersAt(const std::vector<Vec2>& at) {
        // Five positions, for example, plan four z1 and one z2.
        const int count = static_cast<int>(at.size());
        if (count <= 4)
            Plan({{0, "z1", count}});
        else
            Plan({{0, "z1", 4}, {0, "z2", count - 4}});
        spawner->SpawnEnemy();
        std::vector<Enemy*> field = OnField();
        EXPECT_EQ(field.size(), at.size());
        // The zombies must stand still before they are placed, or they would walk off the
        // distances the test measures.
        game->StopEnemies();
        // The loop is bounded by both sizes because the EXPECT above does not stop the test when
        // they differ.
        for (size_t i = 0; i < field.size() && i < at.size(); ++i) field[i]->gameObject().SetPosition(at[i]);
        return field;
    }
};

TEST_F(PowerupEffectsTest, ABlastTakesItsShareOfTheCurrentHealthByDistance) {
    struct Case {
        float distance;
        float share;
    };
    const Case cases[] = {{1, 1}, {1.5f, 0.66f}, {2, 0.66f}, {2.5f, 0.33f}, {3, 0}};
    const Vec2 centre{0, 12};
    std::vector<Vec2> at;
    for (const Case& c : cases) at.push_back(centre + Vec2{c.distance, 0});
    const std::vector<Enemy*> walkers = WalkersAt(at);
    ASSERT_EQ(walkers.size(), std::size(cases));
    // With 15 instead of 20 a share of the starting health would show: 0.66 of 20 would leave 1.8,
    // not 5.1.
    for (Enemy* w : walkers) w->health = 15;  // "current health": below the 20 they came with

    game->StartRoutine(game->RadiusDamage(Vec3{centre, 0}, Game::kNukeRadius, Game::kNukeDelay));
    // The two runs bracket the delay: no damage after 0.05 s, all of it after 0.15 s in total.
    Run(0.05f);
    for (Enemy* w : walkers) EXPECT_EQ(w->health, 15) << "nothing before the blast's delay";
    Run(0.1f);
    for (size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_NEAR(walkers[i]->health, 15 * (1 - cases[i].share), 1e-4) << "at " << cases[i].distance;
        EXPECT_EQ(walkers[i]->damageOnWay, 0) << "the blast's share is applied at once";
    }
    EXPECT_TRUE(walkers[0]->isDeleting) << "full damage kills";
}

// The boss is the only zombie on the field, so the second throw finds no target unless it picks
// the marked boss again.
TEST_F(PowerupEffectsTest, ABossAtTheCentreTakesNothingAndIsNotChosenAgain) {
    Plan({{0, "b1", 1}});
    spawner->SpawnEnemy();
    const std::vector<Enemy*> field = OnField();
    ASSERT_EQ(field.size(), 1u);
    Enemy& boss = *field[0];
    const float health = boss.health;

    game->ThrowNuke();
    EXPECT_TRUE(boss.nukeTarget);
    EXPECT_EQ(game->nukeContainer->childCount(), 1u) << "the blast shows where the boss stands";
    game->ThrowNuke();
    EXPECT_EQ(game->nukeContainer->childCount(), 1u) << "no second blast on the same zombie";
    // Long enough for the blast to land, so the unchanged health is not just the delay.
    Run(0.2f);
    EXPECT_EQ(boss.health, health);
    EXPECT_FALSE(boss.isDeleting);
}

// One nuke count with the blast times it should give, in seconds and in rising order; an empty
// list means that no blast falls.
struct StrikeCase {
    float number;
    std::vector<float> times;  // of each blast after the start
};

class StrikeTimesTest : public PowerupEffectsTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTimesTest, NukesFallEvenlyOverTheDurationOnTheFirstUntargetedZombies) {
    const StrikeCase& c = GetParam();
    Tune("zombie_nuke_number", c.number);
    // Far apart, so that each blast reaches only its own target.
    const std::vector<Enemy*> walkers = WalkersAt({{-12, 12}, {-4, 12}, {4, 12}, {12, 12}});
    const double start = world.time().time;
    Powerup& nuke = Find("zombie_nuke");
    game->ActivatePowerup(nuke);
    EXPECT_TRUE(game->powerupGame[1]->activeSelf()) << "the nuke's effect shows while it acts";
    std::vector<float> times;
    std::vector<bool> seen(walkers.size(), false);
    // Six seconds of frames outlast the 5 s duration, so a blast too many would be caught as well.
    // The marks are read before each frame runs, which lets a blast thrown by the activation
    // itself count as time 0.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        for (size_t i = 0; i < walkers.size(); ++i)
            if (walkers[i]->nukeTarget && !seen[i]) {
                seen[i] = true;
                times.push_back(static_cast<float>(world.time().time - start));
                EXPECT_EQ(times.size(), i + 1) << "container order: zombie " << i;
            }
        Run(test::kFrame);
    }
    ASSERT_EQ(times.size(), c.times.size());
    // Marks are seen only once per frame, so a blast may be recorded about a frame late; one and a
    // half frames allow for that.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1.5f * test::kFrame) << "blast " << i;
    for (size_t i = 0; i < times.size(); ++i) EXPECT_TRUE(walkers[i]->isDeleting) << "each blast kills its target";
    if (!c.times.empty()) {
        EXPECT_GT(game->nukeContainer->childCount(), 0u) << "the last blast is still on show";
    }
    game->DeactivatePowerup(nuke);
    EXPECT_FALSE(game->powerupGame[1]->activeSelf());
    // The container is counted after one more frame, not straight after the call that ends the
    // nuke.
    Run(test::kFrame);
    EXPECT_EQ(game->nukeContainer->childCount(), 0u) << "the end clears the blasts on show";
}

// Test names may hold only letters and digits, so the count is multiplied by ten to lose its
// point: 2.5 becomes Nukes25 and 3 becomes Nukes30.
std::string StrikeName(const ::testing::TestParamInfo<StrikeCase>& param) {
    return param.param.number == 0 ? "NoNukes" : "Nukes" + std::to_string(static_cast<int>(param.param.number * 10));
}

// The spacing is the 5 s duration divided by the count: 5 / 3 gives 0, 1.67 and 3.33. With 2.5 it
// is 2 s, and the third blast at 4 s still fits.
INSTANTIATE_TEST_SUITE_P(Counts, StrikeTimesTest,
                         ::testing::Values(StrikeCase{3, {0, 5.0f / 3, 10.0f / 3}},
                                           StrikeCase{2.5f, {0, 2, 4}},  // a fraction rounds up in effect
                                           StrikeCase{0, {}}),
                         StrikeName);

TEST_F(PowerupEffectsTest, TheShockHoldsTheZombiesPresentOnlyAndReleasesThemAtItsEnd) {
    // The cap holds back two of the four planned walkers, which gives the test zombies that arrive
    // only after the shock has begun.
    spawner->maxZombies = 2;
    Plan({{0, "z1", 4}});
    spawner->SpawnEnemy();
    Run(1);
    const std::vector<Enemy*> early = OnField();
    ASSERT_EQ(early.size(), 2u);
    Powerup& emp = Find("zombie_emp");
    game->ActivatePowerup(emp);
    EXPECT_TRUE(game->powerupGame[0]->activeSelf());
    for (const Enemy* e : early) {
        EXPECT_TRUE(e->isShocked);
        EXPECT_FALSE(e->ai->canMove());
    }
    const Vec2 heldAt = early[0]->gameObject().Position2D();

    // Two more come out during the shock: they walk.
    spawner->maxZombies = 4;
    Run(5.5f);
    const std::vector<Enemy*> all = OnField();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(early[0]->gameObject().Position2D(), heldAt);
    for (const Enemy* e : all)
        if (e != early[0] && e != early[1]) {
            EXPECT_FALSE(e->isShocked);
            EXPECT_TRUE(e->ai->canMove());
        }
    // One of the held dies before the end: its corpse stays where it fell.
    Enemy& dying = *early[1];
    // A hit for its whole health puts the held zombie into its dying state while it is still
    // shocked.
    dying.Hit(dying.health, false);
    ASSERT_TRUE(dying.isDeleting);

    game->DeactivatePowerup(emp);
    EXPECT_FALSE(game->powerupGame[0]->activeSelf());
    EXPECT_FALSE(early[0]->isShocked);
    EXPECT_TRUE(early[0]->ai->canMove());
    EXPECT_FALSE(dying.ai->canMove()) << "the end of the shock leaves a dying zombie stopped";
    Run(1);
    EXPECT_GT(Vec2::Distance(early[0]->gameObject().Position2D(), heldAt), 0.1f) << "it walks again";
}

// The fixture never tunes a nuke cooldown, so that lookup misses too, while the tuned duration
// still reads 5. One second is enough to wait, since a first blast would fall at the start.
TEST_F(PowerupEffectsTest, ATuningUpgradeMissingFromTheDocumentReadsAsZero) {
    std::erase_if(dm->gm.upgradesData, [](const Upgrade& u) { return u.upgradeType == "zombie_nuke_number"; });
    const std::vector<Enemy*> walkers = WalkersAt({{0, 12}});
    const Powerup& nuke = Find("zombie_nuke");
    EXPECT_EQ(nuke.GetDuration(dm->gm, dm->data), 5);
    EXPECT_EQ(nuke.GetCooldown(dm->gm, dm->data), 0) << "no cooldown upgrade: no cooldown";
    game->ActivatePowerup(Find("zombie_nuke"));
    Run(1);
    EXPECT_FALSE(walkers[0]->nukeTarget) << "a count of 0 throws nothing";
    EXPECT_EQ(game->nukeContainer->childCount(), 0u);
}

}  // namespace
}  // namespace qm
