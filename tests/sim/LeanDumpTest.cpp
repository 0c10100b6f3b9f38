// The simulator reads a dump of a few members every frame: each member of such a dump must be as
// the full dump has it, or a sweep would play a different game than the driver shows.

#include "battle/BattleHarness.h"
#include "sim/GameView.h"

#include "engine/Button.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qm {
namespace {

using test::BattleHarness;
using test::SaveWithRecord;

TEST(LeanDump, EveryMemberAloneIsAsInTheFullDumpInBattleAndBetweenWaves) {
    BattleHarness h(SaveWithRecord(3, std::vector<LevelBuilding>{{"Crafter", 1, 0, 1.6f, 0.16f, 0, 0},
                                                                 {"Tower", 4, -2.5f, 3.8f, 0.28f, 20, 1},
                                                                 {"Tower", 3, 2.5f, 3.8f, 0.28f, 20, 2}}));
    const auto check = [&](const char* when) {
        const nlohmann::ordered_json full = h.Dump();
        for (const auto& [member, value] : full.items()) {
            const std::string_view name = member;
            const nlohmann::ordered_json lean = h.app().dump().Build(h.world(), std::span(&name, 1));
            ASSERT_TRUE(lean.contains(member)) << when << ": " << member;
            EXPECT_EQ(lean[member], value) << when << ": " << member;
        }
        const nlohmann::ordered_json view = h.app().dump().Build(h.world(), GameView::kMembers);
        for (std::string_view member : GameView::kMembers)
            EXPECT_EQ(view.value(member, nlohmann::ordered_json()), full.value(member, nlohmann::ordered_json()))
                << when << ": " << member;
        EXPECT_FALSE(view.contains("tree")) << "the tree is left out when not asked for";
        EXPECT_FALSE(view.contains("settings")) << "a member the view does not read is left out";
    };
    check("between waves");
    h.At("Canvas/HUD/ButtonSpawn").GetComponent<Button>()->onClick.Invoke();
    h.Frames(240);
    ASSERT_TRUE(h.Dump()["waveActive"].get<bool>());
    check("in a wave");
}

}  // namespace
}  // namespace qm
