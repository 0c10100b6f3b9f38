// The wall's hit points as the health panel shows them, its blows and its shown level. The searches
// and the defeat are covered in GameWallTest.

#include "battle/WallScene.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

class WallTest : public ::testing::Test {
protected:
    // Fills the wall to its level 0 maximum of 200, the starting point for the sums below.
    void SetUp() override { s.game->UpdateWallLevel(false); }
    const std::string& Text() const { return s.wallText->text(); }
    const std::string& State() const { return s.wallAnimator->CurrentStateName(); }
    WallScene s;
};

TEST_F(WallTest, ARepairPastTheMaximumStopsAtTheMaximum) {
    s.game->DamageWall(50);
    ASSERT_EQ(s.game->wallHealth, 150);
    // A negative hit repairs: 150 + 80 would be 230, so the result is cut to 200.
    s.game->DamageWall(-80);
    EXPECT_EQ(s.game->wallHealth, 200);
    EXPECT_EQ(Text(), "200/200 Wall HP");
    EXPECT_EQ(s.wallBar->fillAmount(), 1);
}

TEST_F(WallTest, OnlyAPositiveHitPlaysDamage) {
    s.game->DamageWall(40);
    s.Run(0.6f);  // let that blow end
    ASSERT_EQ(State(), "Idle");

    // Zero and negative hits go through the same call as blows, so the animation has to depend on
    // the sign and not on the call.
    s.game->DamageWall(0);
    s.Run(0.1f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(s.game->wallHealth, 160);
    EXPECT_EQ(Text(), "160/200 Wall HP");

    s.game->DamageWall(-10);
    s.Run(0.1f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(s.game->wallHealth, 170);

    // Takes the 170 left by the repair to 169, showing that even the smallest blow here is
    // animated.
    s.game->DamageWall(1);
    s.Run(0.1f);
    EXPECT_EQ(State(), "Damage");
    EXPECT_FLOAT_EQ(s.wallBar->fillAmount(), 169.0f / 200);
}

TEST_F(WallTest, TheTextRoundsHalvesToEven) {
    // A tie goes to the even neighbour: 2.5 shows 2, but 3.5 shows 4. A value below zero shows as
    // 0.
    const struct {
        float health;
        const char* text;
    } cases[] = {{2.5f, "2/200 Wall HP"},     {3.5f, "4/200 Wall HP"},    {0.5f, "0/200 Wall HP"},
                 {199.5f, "200/200 Wall HP"}, {10.49f, "10/200 Wall HP"}, {-3, "0/200 Wall HP"}};
    for (const auto& c : cases) {
        s.game->wallHealth = c.health;
        s.game->UpdateWallStats();
        EXPECT_EQ(Text(), c.text) << c.health;
    }
}

TEST_F(WallTest, TheShownLevelStepsEveryFiveUpgradeLevels) {
    // The shown level is the upgrade level divided by 5, rounded down, plus 1: 9 gives 1 + 1 = 2.
    const struct {
        int upgradeLevel;
        const char* shown;
    } cases[] = {{0, "1"}, {4, "1"}, {5, "2"}, {9, "2"}, {10, "3"}};
    for (const auto& c : cases) {
        s.SetWallLevel(c.upgradeLevel);
        s.game->UpdateWallLevel(true);
        EXPECT_EQ(s.wallLevel->text(), c.shown) << c.upgradeLevel;
    }
}

TEST_F(WallTest, AnUpgradeInBattleKeepsTheShareOfHitPointsAndASetUpHeals) {
    s.game->DamageWall(100);
    s.SetWallLevel(5);
    // With true the share is kept: 100 of 200 is half, and half of 450 is 225. With false, as
    // below, the wall is filled.
    s.game->UpdateWallLevel(true);
    EXPECT_EQ(s.game->maxWallHealth, 450);
    EXPECT_EQ(s.game->wallHealth, 225);
    EXPECT_EQ(Text(), "225/450 Wall HP");
    s.game->UpdateWallLevel(false);
    EXPECT_EQ(s.game->wallHealth, 450);
}

TEST_F(WallTest, TheHealthPanelShowsFromWaveCounterFour) {
    // Ends on 2 after 9, so the panel must also be hidden again.
    for (int wave : {0, 3, 4, 9, 2}) {
        s.spawner->wave = wave;
        s.game->ShowWall();
        EXPECT_EQ(s.wallPanel->activeSelf(), wave > 3) << wave;
    }
}

}  // namespace
}  // namespace qm::test
