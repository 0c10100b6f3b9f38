// Restarting the battle rebuilds the shipped game scene: nothing of the old one may stay behind.

#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/World.h"
#include "battle/Game.h"
#include "engine/Button.h"

namespace qm {
namespace {

// Ten rounds make a leak of even one object, template or routine per restart show up, and the
// message names the round.
TEST(SceneReload, TenRestartsFromTheDefeatPanelLeaveTheObjectCountWhereTheFirstSetUpLeftIt) {
    test::BattleHarness h;
    h.Frames(3);
    const nlohmann::ordered_json first = h.Dump().at("engine");
    // Without templates in the baseline, the comparison of template counts would prove nothing.
    ASSERT_GT(first.at("templates").get<int>(), 0);
    for (int i = 1; i <= 10; ++i) {
        const Game* before = h.world().Single<Game>();
        h.At("Canvas/LevelEnd/Panel/ButtonRestart").GetComponent<Button>()->onClick.Invoke();
        ASSERT_TRUE(h.RunUntil([&] { return h.world().Single<Game>() && h.world().Single<Game>() != before && h.world().Single<Game>()->gameLoaded; }));
        // The same three frames as before the baseline, so both counts are taken at the same point
        // after set-up.
        h.Frames(3);
        const nlohmann::ordered_json now = h.Dump().at("engine");
        EXPECT_EQ(now.at("objects"), first.at("objects")) << "restart " << i;
        EXPECT_EQ(now.at("templates"), first.at("templates")) << "restart " << i;
        EXPECT_EQ(now.at("routines"), first.at("routines")) << "restart " << i;
    }
}

}  // namespace
}  // namespace qm
