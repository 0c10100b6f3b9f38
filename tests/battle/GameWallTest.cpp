/*
 * These tests cover how the Game picks a wall piece, finds the point to stand at in front of it
 * and takes damage. The searches use activeWallColliders, which FindActiveWallColliders has to
 * rebuild after a piece is shown or hidden.
 */
#include "enemies/BattleFixture.h"

#include "engine/Collider2D.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::BattleFixture;

// The fixture's wall: four pieces 3.9 x 0.5 centred at x = -6, -2, 2, 6 on y = 4.
class GameWallTest : public BattleFixture {};

TEST_F(GameWallTest, TheClosestPieceByItsPositionAndTheFirstOfEquals) {
    ASSERT_EQ(game->activeWallColliders.size(), 4u);
    Collider2D* first = game->allWallColliders[1].Get();   // x = -2
    Collider2D* second = game->allWallColliders[2].Get();  // x = 2
    // Both middle pieces are 2 to the side of x = 0. At x = 0.01 the distances become 2.01 and
    // 1.99, and the later piece wins.
    EXPECT_EQ(game->FindClosestWallCollider({0, 9}), first) << "equally near: the earlier wins";
    EXPECT_EQ(game->FindClosestWallCollider({0.01f, 9}), second) << "strictly nearer replaces it";
    EXPECT_EQ(game->FindClosestWallCollider({-9, 3}), game->allWallColliders[0].Get());

    second->gameObject().SetActive(false);
    game->FindActiveWallColliders();
    ASSERT_EQ(game->activeWallColliders.size(), 3u) << "hidden pieces leave the list";
    EXPECT_EQ(game->FindClosestWallCollider({2, 9}), first);
    EXPECT_TRUE(grid->service().graph().IsWalkable(grid->service().graph().CellAt({2, 4})))
        << "and the paths were scanned again";
}

TEST_F(GameWallTest, TheWallPointLiesHalfAUnitInFrontOfTheNearestOutline) {
    const Vec3 p = game->FindClosestWall({-1, 9});
    EXPECT_NEAR(p.x, -1, 1e-5f);
    // The top edge is the centre plus half the height, 4 + 0.25 = 4.25, and the half unit in front
    // gives 4.75.
    EXPECT_NEAR(p.y, 4.25f + 0.5f, 1e-5f);
    EXPECT_EQ(p.z, 0);
    const Vec3 near = game->FindClosestWall({-1, 4.5f});
    EXPECT_NEAR(near.y, 4.5f, 1e-5f) << "nearer than half a unit: where it stands";
    const Vec3 corner = game->FindClosestWall({-10, 7});  // beyond the left end of the first piece
    // The left end is at -6 - 1.95 = -7.95. Past it the nearest outline point is the corner, so
    // the half unit is measured along the diagonal.
    EXPECT_NEAR(Vec2::Distance(corner.xy(), {-7.95f, 4.25f}), 0.5f, 1e-4f);
}

TEST_F(GameWallTest, TheWallFallsOncePerBattle) {
    game->maxWallHealth = 100;
    game->wallHealth = 100;
    // Negative damage is a repair: 100 + 30 is held at 100. At the other end 40 - 45 stops at 0.
    game->DamageWall(-30);
    EXPECT_EQ(game->wallHealth, 100) << "a repair never passes the maximum";
    game->DamageWall(60);
    EXPECT_EQ(game->wallHealth, 40);
    EXPECT_FALSE(game->gameOver);
    game->DamageWall(45);
    EXPECT_EQ(game->wallHealth, 0);
    EXPECT_TRUE(game->gameOver);
    EXPECT_TRUE(spawner->levelEnd->activeSelf());
    EXPECT_EQ(StatsWith("&type=failed&done=1"), 1);
    // The panel is hidden by hand, so a second defeat would show itself by opening it again.
    spawner->levelEnd->SetActive(false);
    game->DamageWall(10);
    EXPECT_EQ(StatsWith("&type=failed&done=1"), 1) << "later blows report nothing";
    EXPECT_FALSE(spawner->levelEnd->activeSelf());
}

}  // namespace
}  // namespace qm
