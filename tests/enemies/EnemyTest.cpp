/*
 * Follows single zombies from the spawner through walking, striking, being shocked or hit, dying
 * and returning to the pool. SpawnOne starts a wave of one and RunUntil steps the world until a
 * condition holds, so the tests wait for events such as arrival at the wall instead of guessing
 * when they come. Copies are reused between waves, and several tests repeat a life on the same
 * copy to show that no state is left from the last one. A test that starts another wave must first
 * kill the field and run past the 3.5 s close, because the spawner ignores a start during a wave.
 */
#include "battle/NumberFormat.h"
#include "enemies/BattleFixture.h"
#include "enemies/EnemyBoss.h"
#include "enemies/ZombieAnimations.h"

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "pathfinding/PathAgent.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::BattleFixture;

class EnemyTest : public BattleFixture {
protected:
    /// Starts a wave of one zombie of the kind and returns it.
    Enemy* SpawnOne(const char* key) {
        // Needs an idle spawner and an empty field. If the count is wrong the test is marked as
        // failed but goes on, and with nothing on the field the result is null.
        Plan({{0, key, 1}});
        spawner->SpawnEnemy();
        const auto field = OnField();
        EXPECT_EQ(field.size(), 1u);
        return field.empty() ? nullptr : field[0];
    }
    Animator& AnimatorOf(Enemy& e) { return *e.anim.Get(); }
    /// Runs until the predicate holds or the time is up; returns whether it held.
    template <typename Pred>
    bool RunUntil(float seconds, Pred pred) {
        // The predicate is called before each step and once more after the last, so one that also
        // counts something sees each frame. The number of steps is cut to a whole number, not
        // rounded.
        for (int i = 0, n = static_cast<int>(seconds / test::kFrame); i < n; ++i) {
            if (pred()) return true;
            world.Step(test::kFrame, test::kFrame);
        }
        return pred();
    }
};

TEST_F(EnemyTest, KillsPayTheInitialHealthInCoinsOrGemsByTheMapsChance) {
    game->iconGems = "IconGems";
    struct Case {
        float chance;
        // The third case goes back to coins after gems, which catches a reused zombie that keeps
        // its gem icon. Each case closes a wave, so the rewards are 20, 26 and 32.
        bool gems;
    } cases[] = {{0, false}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        dm->curLevel->battle_gems_change = c.chance;
        Enemy* e = SpawnOne("z1");
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->healthContainer->activeSelf()) << "back from the pool with its bar";
        // Read after the spawn, so the gem paid for closing the previous wave is already included
        // and does not look like a reward for this kill.
        const float coins = dm->data.money, gems = dm->data.gems;
        const float reward = e->maxHealth;
        EXPECT_EQ(reward, 20 + 6 * spawner->wave);
        e->Hit(5, false);
        EXPECT_EQ(dm->data.money, coins) << "a hit that does not kill pays nothing";
        e->Hit(1000, false);
        EXPECT_EQ(dm->data.money, coins + (c.gems ? 0 : reward)) << "chance " << c.chance;
        EXPECT_EQ(dm->data.gems, gems + (c.gems ? reward : 0)) << "chance " << c.chance;
        const auto* icon = e->coins->GetComponent<SpriteRenderer>();
        EXPECT_EQ(icon->sprite.kind == Sprite::Kind::Image && icon->sprite.image == "IconGems", c.gems)
            << "the gem icon for gems only, also on a zombie that paid gems before";
        EXPECT_TRUE(e->coins->activeSelf());
        EXPECT_EQ(e->textCoins->text(), "+" + NumberFormat::toMoney(reward, false)) << "the initial health, not the blow";
        EXPECT_FALSE(e->healthContainer->activeSelf()) << "no empty bar floats over the corpse";
        // The reward hangs under a body whose scale varies in size and turns negative with its
        // facing, so the combined scale is checked and not the local one.
        const Vec3 shown = e->coins->LossyScale();
        EXPECT_NEAR(shown.x, Enemy::kRewardScale, 1e-4f) << "one size for every zombie, never mirrored";
        EXPECT_NEAR(shown.y, Enemy::kRewardScale, 1e-4f);
        e->Hit(100, false);
        EXPECT_EQ(dm->data.money, coins + (c.gems ? 0 : reward)) << "a dying zombie pays once";
        EXPECT_EQ(spawner->killedZombies, 1) << "and is counted once";
        Run(3.7f);  // death animation, back to the pool, wave closed
    }
}

TEST_F(EnemyTest, AHeadshotKillPlaysTheHeadshotDeathAndTheZombieReturnsToThePool) {
    for (bool headshot : {true, false}) {
        Enemy* e = SpawnOne("z1");
        Run(0.2f);
        // Damage of exactly the remaining health must kill; nothing has to go below zero.
        e->Hit(e->health, headshot);
        EXPECT_FALSE(e->IsActive());
        EXPECT_TRUE(e->gameObject().activeSelf()) << "dying, not gone";
        EXPECT_FALSE(e->ai->canMove());
        // Two frames give the animator time to act on the parameters that the hit has set.
        Run(2 * test::kFrame);
        EXPECT_TRUE(
            AnimatorOf(*e).IsInState(headshot ? ZombieAnimations::kDeathHeadshot : ZombieAnimations::kDeath));
        EXPECT_EQ(AnimatorOf(*e).GetBool("IsHeadshot"), headshot);
        Run(1.2f);
        EXPECT_FALSE(e->gameObject().activeSelf()) << "the Death event hands it back";
        EXPECT_EQ(e->gameObject().Position2D(), (Vec2{50, 50}));
        // With the 1.2 s above this passes the 3.5 s close, so the next start is accepted.
        Run(3);
        Plan({{0, "z1", 1}});
        spawner->SpawnEnemy();
        ASSERT_EQ(OnField().size(), 1u);
        EXPECT_EQ(OnField()[0], e) << "the first free walker is used again";
        EXPECT_EQ(e->damageOnWay, 0);
        EXPECT_FALSE(AnimatorOf(*e).GetBool("Destroyed")) << "the animator starts afresh";
        EXPECT_FALSE(e->coins->activeSelf());
        // Ends this wave too, so that the second round can spawn again and run the ordinary death
        // on the same pool.
        e->KillEnemy();
        Run(3.6f);
    }
}

TEST_F(EnemyTest, TheBossIgnoresShockAndNukes) {
    Plan({{0, "z1", 1}, {0, "b1", 1}});
    spawner->SpawnEnemy();
    const auto field = OnField();
    ASSERT_EQ(field.size(), 2u);
    Enemy* walker = field[0];
    Enemy* boss = field[1];
    ASSERT_EQ(boss->enemyType, enemyTypes::boss);
    Run(0.5f);
    for (Enemy* e : field) e->Shock(true);
    EXPECT_TRUE(walker->isShocked);
    EXPECT_FALSE(walker->ai->canMove());
    EXPECT_TRUE(AnimatorOf(*walker).GetBool("Shocked"));
    EXPECT_FALSE(boss->isShocked);
    const Vec2 walkerAt = walker->gameObject().Position2D(), bossAt = boss->gameObject().Position2D();
    Run(1);
    EXPECT_EQ(walker->gameObject().Position2D(), walkerAt);
    EXPECT_GT(Vec2::Distance(boss->gameObject().Position2D(), bossAt), 1) << "the boss keeps walking";

    const float bossHealth = boss->health;
    // The share is of the health: half of a first-wave walker's 20 leaves 10.
    walker->NukeEnemy(0.5f);
    boss->NukeEnemy(0.5f);
    EXPECT_EQ(walker->health, 10);
    EXPECT_EQ(walker->damageOnWay, 0) << "the nuke's share is added and taken off again";
    EXPECT_EQ(boss->health, bossHealth);
    walker->Shock(false);
    EXPECT_TRUE(walker->ai->canMove());
    EXPECT_FALSE(AnimatorOf(*walker).GetBool("Shocked"));
}

TEST_F(EnemyTest, FacingScalesOfAWalkerAndOfTheMirroredBoss) {
    Plan({{0, "z1", 1}, {0, "b1", 1}});
    spawner->SpawnEnemy();
    Enemy* walker = OnField()[0];
    Enemy* boss = OnField()[1];
    const float s = walker->randomSize;
    EXPECT_GE(s, 0.25f);
    EXPECT_LE(s, 0.3f);
    EXPECT_EQ(boss->randomSize, 0.5f);
    SceneObject* bar = boss->healthContainer.Get();
    // Taken without its sign because the boss may already have turned and mirrored its bar while
    // spawning.
    const float barX = std::fabs(bar->localScale().x);
    struct Case {
        Vec2 dir;
        float walkerX, bossX, barSign;
    } cases[] = {{{-1, 0}, -s, 0.5f, 1},
                 {{1, 0}, s, -0.5f, -1},
                 {{-0.2f, 0.98f}, -s, 0.5f, 1},
                 {{0, 1}, s, -0.5f, -1}};
    for (const Case& c : cases) {
        walker->RotateTowards(c.dir);
        boss->RotateTowards(c.dir);
        EXPECT_EQ(walker->gameObject().localScale(), (Vec3{c.walkerX, s, s})) << c.dir.x;
        EXPECT_EQ(boss->gameObject().localScale(), (Vec3{c.bossX, 0.5f, 0.5f})) << c.dir.x;
        EXPECT_EQ(bar->localScale().x, c.barSign * barX) << "the boss's bar always reads the right way";
    }
    // The last case left the walker facing right, so a turn to the left would show as a negative
    // x.
    walker->ai->SetCanMove(false);
    walker->RotateTowards({-1, 0});
    EXPECT_EQ(walker->gameObject().localScale().x, s) << "no turning while held";
}

TEST_F(EnemyTest, ABigZombieStopsAtTheWallAndBattersItEveryBlow) {
    // Set before the spawn, because a zombie takes its health from the configuration when its wave
    // starts.
    dm->gm.wavesData->z3Base = 5000;  // towers are not in this test; nothing kills it
    Enemy* big = SpawnOne("z3");
    ASSERT_EQ(big->enemyType, enemyTypes::big);
    EXPECT_EQ(big->target.Get(), nullptr) << "heads for the wall, not a roaming point";
    // The wall's front edge is at 4 + 0.25 = 4.25, and half a unit more gives 4.75.
    EXPECT_LT(big->targetPosition.y, 4.75f + 1e-3f) << "half a unit in front of the wall";
    const float full = game->wallHealth = game->maxWallHealth = 1000;
    ASSERT_TRUE(RunUntil(30, [&] { return !big->ai->canMove(); })) << "it arrives";
    EXPECT_LT(Vec2::Distance(big->gameObject().Position2D(), big->targetPosition.xy()), 0.3f);
    EXPECT_TRUE(AnimatorOf(*big).GetBool("AtTarget"));
    const Vec3 facing = big->gameObject().localScale();
    const auto timing = ZombieAnimations::TimingOf(enemyTypes::big);
    // Three full attack cycles plus 0.1 s, enough for the third blow to land but not a fourth:
    // 1000 - 3 * 10 = 970.
    Run(3 * timing.attack + 0.1f);
    EXPECT_EQ(game->wallHealth, full - 30) << "three blows of attackStrength 10";
    EXPECT_EQ(big->gameObject().localScale(), facing) << "its facing no longer changes at the wall";
    EXPECT_LT(Vec2::Distance(big->gameObject().Position2D(), big->targetPosition.xy()), 0.3f) << "it stays";
}

TEST_F(EnemyTest, TheBossLeavesAfterMaxAttacksPlusOneBlowsAndPausesBeforeComingBack) {
    dm->gm.wavesData->b1Base = 50000;
    game->wallHealth = game->maxWallHealth = 100000;
    auto* boss = static_cast<EnemyBoss*>(SpawnOne("b1"));
    boss->maxAttacks = 6;
    int blows = 0;
    float last = game->wallHealth;
    // Turns the loss of wall health since the last call into a number of blows, so two that land
    // between calls still count as two.
    auto countBlows = [&] {
        if (game->wallHealth < last) {
            blows += static_cast<int>(std::lround((last - game->wallHealth) / boss->attackStrength));
            last = game->wallHealth;
        }
    };
    // A null target means the boss is heading for the wall or standing at it, and a set one means
    // a roaming point. That is how the test sees it leave. The count has to pass the limit of 6,
    // hence 7 blows.
    ASSERT_TRUE(RunUntil(40, [&] {
        countBlows();
        return boss->target.Get() != nullptr;
    })) << "the boss leaves the wall";
    EXPECT_EQ(blows, 7) << "after its 7th blow";
    EXPECT_FALSE(AnimatorOf(*boss).GetBool("AtTarget"));
    EXPECT_EQ(boss->attackCount, 7);

    // Back at the wall before the pause ends: one blow, and it leaves again.
    blows = 0;
    // The count was not reset when it left, so the first blow makes it 8, which is still over 6,
    // and it turns away at once.
    ASSERT_TRUE(RunUntil(8, [&] {
        countBlows();
        return blows == 1 && boss->target.Get() != nullptr;
    })) << "it comes back from its roaming point and strikes once";
    EXPECT_EQ(boss->attackCount, 8);
    // The pause (8 to 15 s from the first departure) resets the count and draws a new limit.
    ASSERT_TRUE(RunUntil(16, [&] { return boss->attackCount == 0; }));
    EXPECT_TRUE(boss->maxAttacks == 6 || boss->maxAttacks == 8 || boss->maxAttacks == 10 ||
                boss->maxAttacks == 12);
    blows = 0;
    // Blows were not counted during the wait for the reset, so the mark is moved to the present
    // health; otherwise the old damage would count as new blows.
    last = game->wallHealth;
    ASSERT_TRUE(RunUntil(20, [&] {
        countBlows();
        return blows >= 3;
    })) << "only now does it strike more than once in a row";
    // The smallest limit it can draw is 6, so after three blows it must still be at the wall.
    EXPECT_EQ(boss->target.Get(), nullptr);

    // Back in the pool in the middle of a stay and out again: the count starts afresh.
    boss->KillEnemy();
    Run(4);
    // The pool holds a single boss, so getting the same pointer back proves that the copy was
    // reused and its count cleared.
    EXPECT_EQ(SpawnOne("b1"), boss);
    EXPECT_EQ(boss->attackCount, 0);
}

TEST_F(EnemyTest, StopAndResumeHoldEveryZombie) {
    Plan({{0, "z1", 3}, {90, "z2", 2}});
    spawner->SpawnEnemy();
    Run(0.5f);
    game->StopEnemies();
    // Positions are matched by index, which works because nobody dies or spawns in these two
    // seconds and the pool order stays the same.
    std::vector<Vec2> at;
    for (Enemy* e : OnField()) at.push_back(e->gameObject().Position2D());
    Run(1);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(OnField()[i]->gameObject().Position2D(), at[i]);
    game->ResumeEnemies();
    Run(0.5f);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(OnField()[i]->gameObject().Position2D(), at[i]);
}

TEST_F(EnemyTest, WalkersRoamBetweenPointsAndNeverStrike) {
    dm->gm.wavesData->z1Base = 5000;
    Enemy* walker = SpawnOne("z1");
    game->wallHealth = game->maxWallHealth = 1000;
    std::set<SceneObject*> visited;
    RunUntil(60, [&] {
        // The set keeps each point once, so walking back to an earlier one does not count. A
        // moment without a target is skipped.
        if (walker->target) visited.insert(walker->target.Get());
        return visited.size() >= 3;
    });
    EXPECT_GE(visited.size(), 3u) << "it goes from point to point";
    EXPECT_EQ(game->wallHealth, 1000);
    // The wall's front edge is at y = 4.25, so this also shows that no roaming path led through
    // the wall.
    EXPECT_GT(walker->gameObject().Position2D().y, 4.25f) << "in front of the wall";
}

}  // namespace
}  // namespace qm
