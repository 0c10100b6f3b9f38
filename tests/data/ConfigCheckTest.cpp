/*
 * Breaks the game's own configuration document in one place per case and expects the check to
 * report exactly that fault. Each run loads the document afresh, confirms that it passes
 * untouched, lets the case's function change the "game_data" member in place, then checks the
 * whole text again. Exactly one message must come back, and it must match the case word for word.
 * The cases depend on the content of the real data file, so an edit to that file can break them
 * without any change to the checker.
 */
#include "data/ConfigCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// The directory comes from QM_ASSETS, or else is "assets" relative to the working directory. A
// file that cannot be opened leaves the text empty, and the parse then throws, which fails the
// test.
Json ShippedDoc() {
    const char* assets = std::getenv("QM_ASSETS");
    std::ifstream in(std::string(assets ? assets : "assets") + "/data.json", std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return Json::parse(buf.str());
}

// A plain function pointer takes only lambdas that capture nothing. The name becomes part of the
// test's name, so it must be unique and a valid identifier part.
struct Mutation {
    const char* name;
    void (*apply)(Json& gameData);
    const char* problem;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be shown as raw bytes.
void PrintTo(const Mutation& m, std::ostream* os) { *os << m.name; }

class ConfigCheckTest : public ::testing::TestWithParam<Mutation> {};

TEST_P(ConfigCheckTest, FindsTheProblem) {
    Json doc = ShippedDoc();
    // Without a clean start, the single problem counted below could not be blamed on the mutation.
    ASSERT_TRUE(ConfigCheck::CheckDocument(doc.dump()).empty());
    GetParam().apply(doc["game_data"]);
    const auto problems = ConfigCheck::CheckDocument(doc.dump());
    // Stops here on any other count, so index 0 below exists, and proves that one fault brings no
    // follow-up messages.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], GetParam().problem);
}

// Positions in the messages count from zero: the group appended to wave 2 is reported as [1][2],
// which holds only while that wave ships with one group. The zombie bound applies to the sum of a
// wave, so 6000 + 4001 = 10001 is refused though each group alone would fit.
INSTANTIATE_TEST_SUITE_P(
    ShippedDocument, ConfigCheckTest,
    ::testing::Values(
        Mutation{
            "WorkerUpgradeInTowerTab",
            [](Json& gd) {
                // Copying and then erasing moves the upgrade, so the check meets it once, in the
                // wrong category, and not as missing or doubled.
                gd["upgrades"]["tower"]["speed"] = gd["upgrades"]["worker"]["speed"];
                gd["upgrades"]["worker"].erase("speed");
            },
            R"(game_data.upgrades."tower"."speed": belongs in category "worker", where its menu looks for it)"},
        Mutation{"StartLevelSoldForCoins",
                 [](Json& gd) {
                     gd["upgrades"]["wall"]["tower_start_level"] =
                         gd["upgrades"]["tower_level"]["tower_start_level"];
                     // The category goes as a whole, which leaves the copy under "wall" as the one
                     // to be judged.
                     gd["upgrades"].erase("tower_level");
                 },
                 R"(game_data.upgrades."wall"."tower_start_level": sold by the tower level menu only; )"
                 R"(an upgrade menu showing category "wall" would sell it for coins)"},
        Mutation{"MissingPowerupUpgrade",
                 [](Json& gd) { gd["upgrades"]["zombie_nuke"].erase("zombie_nuke_number"); },
                 R"(game_data.upgrades: upgrade "zombie_nuke_number" is missing (category "zombie_nuke"))"},
        Mutation{"NegativePriceIndex",
                 [](Json& gd) { gd["upgrades"]["tower"]["tower_damage"]["price_step_index"] = -1; },
                 R"(game_data.upgrades."tower"."tower_damage": price indices must not be negative)"},
        Mutation{"MissingDrums", [](Json& gd) { gd["powerups"].erase("battle_drums"); },
                 R"(game_data.powerups: powerup "battle_drums" is missing; towers read it)"},
        Mutation{"EmptyGemPrices", [](Json& gd) { gd["upgrade_gems_prices"] = Json::array(); },
                 "game_data.upgrade_gems_prices: empty; no gem price can be looked up"},
        Mutation{"EmptyWaveGold", [](Json& gd) { gd["waves"]["waves_gold"] = Json::array(); },
                 "game_data.waves.waves_gold: empty; a wave cannot start without a gold value"},
        Mutation{"NoTowerLevels", [](Json& gd) { gd["tower_level_upgrades"] = Json::array(); },
                 "game_data.tower_level_upgrades: empty; the tower level menu needs an unlocking wave"},
        Mutation{"SixDailyRewards", [](Json& gd) { gd["daily_rewards"].erase(6); },
                 "game_data.daily_rewards: the calendar needs 7 days, found 6"},
        Mutation{"QuestOnUnknownCounter",
                 [](Json& gd) { gd["quests"]["zombies_killed"] = gd["quests"]["zombie_killed"]; },
                 R"(game_data.quests."zombies_killed": not a progress counter; it would never progress)"},
        Mutation{"UnknownProduct", [](Json& gd) { gd["inapps"]["gems_huge"] = gd["inapps"]["gems_max"]; },
                 R"(game_data.inapps."gems_huge": not a store product; it is never shown)"},
        Mutation{"WaveWithoutZombies", [](Json& gd) { gd["waves_plan"]["3"] = Json::array(); },
                 R"(game_data.waves_plan."3": the wave has no zombies and would never end; )"
                 "the game refuses the document"},
        Mutation{"NegativeZombieCount", [](Json& gd) { gd["waves_plan"]["2"].push_back({0, "z1", -40}); },
                 R"(game_data.waves_plan."2"[1][2]: a negative zombie count would never end the wave; )"
                 "the game refuses the document"},
        Mutation{"BillionWorkers", [](Json& gd) { gd["upgrades"]["worker"]["workers"]["start"] = 1e9; },
                 R"(game_data.upgrades."worker"."workers".start: 1e+09 workers at the start, more than the )"
                 "500 the game holds; the game refuses the document"},
        Mutation{"WallWithoutHitPoints", [](Json& gd) { gd["upgrades"]["wall"]["wall_hp"]["start"] = 0; },
                 R"(game_data.upgrades."wall"."wall_hp".start: a wall of 0 hit points falls before the first )"
                 "zombie; the game refuses the document"},
        Mutation{"WallOfNegativeHitPoints", [](Json& gd) { gd["upgrades"]["wall"]["wall_hp"]["start"] = -1; },
                 R"(game_data.upgrades."wall"."wall_hp".start: a wall of -1 hit points falls before the first )"
                 "zombie; the game refuses the document"},
        Mutation{"TwoBillionZombies", [](Json& gd) { gd["waves_plan"]["1"] = {{0, "z1", 2000000000}}; },
                 R"(game_data.waves_plan."1": 2000000000 zombies in one wave, more than the 10000 a wave )"
                 "can hold; the game refuses the document"},
        Mutation{"ManyGroupsAddUpBeyondTheBound",
                 [](Json& gd) { gd["waves_plan"]["4"] = Json::array({{0, "z1", 6000}, {30, "z2", 4001}}); },
                 R"(game_data.waves_plan."4": 10001 zombies in one wave, more than the 10000 a wave can )"
                 "hold; the game refuses the document"},
        Mutation{"NoSettings", [](Json& gd) { gd.erase("settings"); },
                 "game_data.settings: missing; towers need tower_build_time"},
        Mutation{"RejectedDocument", [](Json& gd) { gd.erase("tower_level_upgrades"); },
                 "game_data.tower_level_upgrades: missing; the document is rejected"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qm
