/*
 * Feeds JSON texts to GameMaster::ParseData and checks both places a parse writes to: the game
 * lists in the GameMaster, and the saved player data and current level in the LocalParseHost.
 * Tests usually take a minimal valid document, change some members of game_data and parse the
 * result. Three endings are kept apart: true, false with a reason, and a raised ConfigError. The
 * parse works in ordered steps, so an error midway leaves the earlier steps in effect, while a
 * text refused as a whole changes nothing. Tests that parse twice pin down what a later document
 * replaces, empties or keeps.
 */
#include "data/ConfigError.h"
#include "data/ConfigTestDocs.h"
#include "data/GameMaster.h"
#include "data/LocalParseHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::MinimalDoc;
using test::MinimalWith;
using test::Text;
using Json = nlohmann::ordered_json;

// GoogleTest builds a new fixture for each test, so state carries over only between Parse calls
// inside one test. A parse has to be judged on both members: gm receives the game lists, while
// host holds saved levels, unlocked powerups, the balance and the current level.
class ParseTest : public ::testing::Test {
protected:
    GameMaster gm;
    LocalParseHost host;

    // Takes the text unchanged, which tests need for repeated keys, exact number spellings and
    // broken JSON. The Json overload serializes with Text and then follows this same path. A
    // ConfigError is not caught here, so it fails the calling test.
    bool Parse(const std::string& text) { return gm.ParseData(text, host); }
    bool Parse(const Json& doc) { return Parse(Text(doc)); }

    /// The message of the ConfigError the parse raises; fails the test when it returns instead.
    std::string ErrorOf(const std::string& text) {
        // Only ConfigError is turned into a message; an exception of another type escapes and
        // GoogleTest reports it as a failure.
        try {
            const bool result = gm.ParseData(text, host);
            // ADD_FAILURE records the failure and carries on. FAIL would not compile here, because
            // it expands to a plain return and this method returns a string.
            ADD_FAILURE() << "parse returned " << result << " instead of raising";
        } catch (const ConfigError& e) {
            return e.what();
        }
        // Reached only after the failure was recorded; callers that compare the message then fail
        // on the empty text as well.
        return {};
    }
    std::string ErrorOf(const Json& doc) { return ErrorOf(Text(doc)); }

    // Returns the level of the first saved entry with this type, or -1 when there is none, so a
    // type that is missing can be told from one saved at level 0. The list is dereferenced without
    // a check: a test that resets upgradeData must first assert that the parse created it again.
    int SavedLevel(const std::string& type) const {
        for (const auto& u : *host.data.upgradeData) {
            if (u.upgradeType == type) return u.level;
        }
        return -1;
    }
};

// Builds an upgrade with all nine of its keys, since leaving one out, such as gems, raises a
// ConfigError. Only the curve and the first price index vary; the fixed name, description and
// currency let tests check that texts are copied through.
Json UpgradeObject(float start, float step, float max, int priceStart = 0) {
    return {{"upgrade_name", "Name"},
            {"description", "Desc {0}"},
            {"start", start},
            {"step", step},
            {"max", max},
            {"currency", "%"},
            {"price_start_index", priceStart},
            {"price_step_index", 1},
            {"gems", false}};
}

// Appending a second map shows that level numbers come from the position in the list: index 0
// becomes level 1 and index 1 becomes level 2. The host's current level is a single choice made at
// the end, and it falls on the first entry.
TEST_F(ParseTest, MinimalDocumentFillsEveryListAndChoosesTheFirstMap) {
    auto doc = MinimalDoc();
    doc["game_data"]["map"].push_back(
        {{"terrain", "desert"}, {"name", "Second"}, {"battle_gems_chance", 0.25}});
    ASSERT_TRUE(Parse(doc));
    ASSERT_EQ(gm.levelsData.size(), 2u);
    EXPECT_EQ(gm.levelsData[1].level, 2);
    EXPECT_EQ(gm.levelsData[1].levelName, "Second");
    EXPECT_FLOAT_EQ(gm.levelsData[1].battle_gems_change, 0.25f);
    EXPECT_FLOAT_EQ(gm.levelsData[0].battle_gems_change, 0.0f);
    // Asserted, not just expected, because the next lines dereference it.
    ASSERT_TRUE(host.curLevel);
    EXPECT_EQ(host.curLevel->level, 1);
    EXPECT_EQ(host.curLevel->levelName, "First");
    EXPECT_EQ(gm.towerLevelUpgrades, std::vector<int>{5});
    ASSERT_EQ(gm.wavePlan.size(), 1u);
    EXPECT_EQ(gm.wavePlan[0].waveData[0].enemyType, "z1");
    EXPECT_EQ(gm.wavePlan[0].waveData[0].amount, 3);
    // Settings and waves are optional members: without them the parse succeeds and both values
    // stay unset.
    EXPECT_FALSE(gm.settings);
    EXPECT_FALSE(gm.wavesData);
}

// A terrain is matched by its exact bytes: "winter" gives background 1 and "desert" gives 2. Other
// case, a trailing space or an unknown word is no error and falls back to 0.
TEST_F(ParseTest, TerrainComparisonIsExact) {
    const std::vector<std::pair<std::string, int>> cases = {{"winter", 1}, {"desert", 2},  {"Winter", 0},
                                                            {"DESERT", 0}, {"winter ", 0}, {"grass", 0}};
    auto doc = MinimalDoc();
    // The minimal document's own map is removed first so that levelsData[i] lines up with cases[i]
    // in the loop below.
    doc["game_data"]["map"] = Json::array();
    for (const auto& [terrain, _] : cases)
        doc["game_data"]["map"].push_back({{"terrain", terrain}, {"name", "m"}});
    ASSERT_TRUE(Parse(doc));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(gm.levelsData[i].background, cases[i].second) << cases[i].first;
    }
}

// The plans are written as raw text because a Json object keeps one member per key and could not
// carry "7" twice. Surrounding blanks and a plus sign are accepted in a wave number, so four
// different members end up with the same number.
TEST_F(ParseTest, WavePlansSortNumericallyAndEqualNumbersKeepDocumentOrder) {
    // Each plan is told apart by its amount; " 7 ", "+7" and a repeated "7" are all wave 7.
    const std::string text = MinimalWith("waves_plan", R"({"10": [[0, "z1", 1]], "2": [[0, "z1", 2]],
        " 7 ": [[0, "z1", 3]], "-1": [[0, "z1", 4]], "+7": [[0, "z1", 5]], "7": [[0, "z1", 6]],
        "7": [[0, "z1", 7]], "\t3\n": [[0, "z1", 8]]})");
    ASSERT_TRUE(Parse(text));
    // Reduces each plan to its wave number and the amount of its first group, which is enough to
    // identify the member it came from.
    std::vector<std::pair<int, int>> got;
    for (const auto& plan : gm.wavePlan) got.emplace_back(plan.level, plan.waveData.at(0).amount);
    // The four plans for wave 7 must come out with amounts 3, 5, 6, 7, their order in the text. An
    // unstable sort could swap them, and FindWavePlan(7) would then return a different plan.
    const std::vector<std::pair<int, int>> expected = {{-1, 4}, {2, 2}, {3, 8}, {7, 3},
                                                       {7, 5},  {7, 6}, {7, 7}, {10, 1}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(gm.FindWavePlan(7)->waveData[0].amount, 3);  // first match wins
}

// Blanks are accepted around a number but not alone or after the sign, so " " and "+ 7" fail.
// Fractions, exponents, hex notation, digits outside ASCII and 2147483648, one above the int
// range, fail too.
TEST_F(ParseTest, WaveNumberThatIsNotAnIntegerIsAnError) {
    for (const std::string name :
         {"x1", "7x", "", " ", "+", "+ 7", "1.5", "1e2", "0x10", "2147483648", "٣"}) {
        auto doc = MinimalDoc();
        // The valid "1" comes first, so the error has to name the second member, not just the
        // first one it meets.
        doc["game_data"]["waves_plan"] = {{"1", Json::array()}, {name, Json::array()}};
        const std::string message = ErrorOf(doc);
        // The wave number is data, so the path shows it quoted and escaped as JSON; dump() builds
        // the same spelling, including for the empty name.
        EXPECT_NE(message.find("game_data.waves_plan." + Json(name).dump() + ": wave number"),
                  std::string::npos)
            << "name '" << name << "': " << message;
    }
    // Both ends of the int range are still valid. They are given in descending order, so front()
    // and back() also prove the sort.
    auto doc = MinimalDoc();
    doc["game_data"]["waves_plan"] = {{"2147483647", Json::array()}, {"-2147483648", Json::array()}};
    ASSERT_TRUE(Parse(doc));
    // Spelled as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(gm.wavePlan.front().level, -2147483647 - 1);
    EXPECT_EQ(gm.wavePlan.back().level, 2147483647);
}

TEST_F(ParseTest, NumbersAreFloatsAndIntFieldsTruncateTowardZero) {
    const std::string text =
        MinimalWith("tower_level_upgrades", "[1e2, -0.7, 2.9, -2.9, 16777217, 3e10, -3e10, 0.99999999]");
    ASSERT_TRUE(Parse(text));
    // 16777217 is not a float: it becomes 16777216 before truncation. Beyond the int range saturates.
    const std::vector<int> expected = {100, 0, 2, -2, 16777216, 2147483647, -2147483647 - 1, 1};
    EXPECT_EQ(gm.towerLevelUpgrades, expected);
}

TEST_F(ParseTest, FractionalNumbersRoundOnceFromTheirText) {
    // Just above the midpoint between 1 and the next float: through double it would land exactly on
    // the midpoint and round to even (1.0); read directly it rounds up.
    const std::string text =
        MinimalWith("upgrade_prices", "[1.0000000596046447753906250001, 0.1, 3.4e38, 3.4028235e38, 1e-50]");
    ASSERT_TRUE(Parse(text));
    ASSERT_EQ(gm.upgradeCost.size(), 5u);
    // Compared with EXPECT_EQ because EXPECT_FLOAT_EQ tolerates a difference of 4 units in the
    // last place and would accept 1.0, the very result this input is meant to rule out.
    EXPECT_EQ(gm.upgradeCost[0], 1.00000012f);
    EXPECT_EQ(gm.upgradeCost[1], 0.1f);
    EXPECT_EQ(gm.upgradeCost[2], 3.4e38f);
    // The largest float must still be accepted; only numbers that round beyond it are refused.
    EXPECT_EQ(gm.upgradeCost[3], std::numeric_limits<float>::max());
    // A number too small for a float becomes zero and is not an error, unlike one that is too
    // large.
    EXPECT_EQ(gm.upgradeCost[4], 0.0f);
}

// Number range and nesting depth are checked on the whole text before the first step runs. Such a
// text therefore makes ParseData return false with a reason, not raise, and the data of the
// earlier parse stays as it was.
TEST_F(ParseTest, HostileTextsAreRefusedWithThePlaceAndChangeNothing) {
    ASSERT_TRUE(Parse(test::WithSettings(MinimalDoc(), 5, 6)));
    // Gives depth opening brackets followed by as many closing ones, so nested(3) is "[[[]]]".
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } cases[] = {
        // 50,000 levels used to overflow the stack in the tree's recursive copies.
        {"50,000 nested arrays", MinimalWith("tower_level_upgrades", nested(50'000)),
         "game_data.tower_level_upgrades[0][0]"},
        // The document and "game_data" are two levels: 63 more make 65.
        {"one level too deep", MinimalWith("extra", nested(63)), "nested deeper than 64 levels"},
        {"deep objects", MinimalWith("extra", [] {
             // These 70,000 objects are never closed. The expected reason is still the path of the
             // nesting, so the depth limit has to trigger before the parse notices the missing
             // ends.
             std::string text;
             for (int i = 0; i < 70'000; ++i) text += "{\"a\":";
             return text;
         }()),
         "game_data.extra.a.a.a"},
        {"coins beyond the float range", MinimalWith("settings", R"({"starting_gold": 1e300})"),
         "game_data.settings.starting_gold: the number 1e300 does not fit a 32-bit float"},
        {"a negative overflow in a list", MinimalWith("upgrade_prices", "[1, -3.5e38]"),
         "game_data.upgrade_prices[1]: the number -3.5e38 does not fit a 32-bit float"},
        {"an integer of 300 digits", MinimalWith("upgrade_prices", "[1" + std::string(300, '0') + "]"),
         "does not fit a 32-bit float"},
        {"a data key is quoted", MinimalWith("waves_plan", R"({"1 x\u0007": [[1e39, "z1", 1]]})"),
         R"(game_data.waves_plan."1 x\u0007"[0][0]: the number 1e39)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(gm.ParseData(c.text, host, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // The reason must stay short even when the path is thousands of levels deep or the number
        // has 300 digits, so neither may be copied into it in full.
        EXPECT_LT(reason.size(), 400u);
    }
    EXPECT_EQ(gm.towerLevelUpgrades, std::vector<int>{5});
    // The value 5 comes from the settings parsed before the loop; several of the refused texts
    // carry other settings or lists.
    EXPECT_FLOAT_EQ(gm.settings->start_money, 5);
    // Nesting up to the limit is read: "extra" is not a member the parse looks at.
    EXPECT_TRUE(Parse(MinimalWith("extra", nested(62))));
}

// A step counts only if it carries gems or gold. The second of the four steps has just a goal and
// is dropped, so later steps shift: the third in the document becomes steps[1].
TEST_F(ParseTest, QuestStepWithoutRewardIsDroppedAndLaterStepsMoveUp) {
    auto doc = MinimalDoc();
    doc["game_data"]["quests"] = Json::parse(R"({"zombie_killed": {"steps": [
        {"goal": 10, "gold": 100}, {"goal": 20}, {"goal": 30, "gems": 5, "gold": 999}, {"goal": 40, "gold": 7}],
        "description": "Kill {0}"}})");
    ASSERT_TRUE(Parse(doc));
    ASSERT_EQ(gm.quests.size(), 1u);
    const auto& steps = gm.quests[0].steps;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0].goal, 10);
    EXPECT_EQ(steps[1].rewardType, "gems");  // gems win over gold
    EXPECT_FLOAT_EQ(steps[1].amount, 5);
    EXPECT_FLOAT_EQ(steps[1].goal, 30);
    EXPECT_EQ(steps[2].rewardType, "gold");
    EXPECT_FLOAT_EQ(steps[2].goal, 40);
    EXPECT_EQ(gm.quests[0].desc, "Kill {0}");
}

// "amount" is not a reward key, so both steps of ammo_used are dropped, and the quest goes with
// them. bosses_killed starts with an empty list and ends the same way. The quests before and after
// keep their relative order.
TEST_F(ParseTest, QuestWhoseStepsAreAllDroppedIsLeftOutAndTheOthersKeepTheirOrder) {
    auto doc = MinimalDoc();
    doc["game_data"]["quests"] = Json::parse(R"({
        "headshots": {"steps": [{"goal": 1, "gold": 5}], "description": "a"},
        "ammo_used": {"steps": [{"goal": 20}, {"goal": 30, "amount": 4}], "description": "b"},
        "bosses_killed": {"steps": [], "description": "c"},
        "zombie_killed": {"steps": [{"goal": 2, "gems": 1}], "description": "d"}})");
    ASSERT_TRUE(Parse(doc));
    ASSERT_EQ(gm.quests.size(), 2u);
    EXPECT_EQ(gm.quests[0].id, "headshots");
    EXPECT_EQ(gm.quests[1].id, "zombie_killed");
    EXPECT_EQ(gm.FindQuest("ammo_used"), nullptr);
}

// The overwriteStart flag asks for the starting balance to be set from the document. It is cleared
// only when a document with settings has supplied that balance, so a first document without
// settings does not use it up.
TEST_F(ParseTest, FirstStartWithoutSettingsKeepsDefaultsUntilADocumentHasThem) {
    host.overwriteStart = true;
    ASSERT_TRUE(Parse(MinimalDoc()));
    // Without settings the host keeps its own defaults of 0 money and 20 gems.
    EXPECT_FLOAT_EQ(host.data.money, 0);
    EXPECT_FLOAT_EQ(host.data.gems, 20);
    EXPECT_TRUE(host.overwriteStart);

    ASSERT_TRUE(Parse(test::WithSettings(MinimalDoc(), 150, 7)));
    EXPECT_FLOAT_EQ(host.data.money, 150);
    EXPECT_FLOAT_EQ(host.data.gems, 7);
    EXPECT_FALSE(host.overwriteStart);
    ASSERT_TRUE(gm.settings);
    EXPECT_FALSE(gm.settings->reward_gems_show);
    EXPECT_FALSE(gm.settings->ingame_refill_show);

    // Later documents never overwrite the balance again.
    host.data.money = 42;
    ASSERT_TRUE(Parse(test::WithSettings(MinimalDoc(), 999, 999)));
    EXPECT_FLOAT_EQ(host.data.money, 42);
    // The settings themselves are replaced by the later document, although the player's balance is
    // not.
    EXPECT_FLOAT_EQ(gm.settings->start_money, 999);
}

// A cost below 1 unlocks a powerup, so 0, 0.5 and -3 qualify and exactly 1 does not. zombie_emp is
// already in the saved list and must not be added a second time.
TEST_F(ParseTest, PowerupsBelowCostOneAreUnlockedOnce) {
    host.data.powerupUnlocked->push_back("zombie_emp");
    auto doc = MinimalDoc();
    doc["game_data"]["powerups"] = Json::parse(R"({
        "zombie_emp": {"name": "Shock", "description": "d", "cost": 0},
        "zombie_nuke": {"name": "Nuke", "description": "d", "cost": 0.5},
        "tower_frenzy": {"name": "Frenzy", "description": "d", "cost": 1},
        "battle_drums": {"name": "Drums", "description": "d", "cost": -3}})");
    ASSERT_TRUE(Parse(doc));
    // The second parse finds the three unlocks in place and must add none of them again.
    ASSERT_TRUE(Parse(doc));
    EXPECT_EQ(*host.data.powerupUnlocked, (std::vector<NullableString>{"zombie_emp", "zombie_nuke", "battle_drums"}));
    ASSERT_EQ(gm.powerupData.size(), 4u);
    EXPECT_EQ(gm.powerupData[2].powerupName, "Frenzy");
    EXPECT_FALSE(gm.powerupData[2].isActive);
}

// The document owns an upgrade's curve and prices, while the saved data owns its level. A parse
// adds document types that the saved list lacks at level 0, and it neither resets nor removes
// existing entries.
TEST_F(ParseTest, UpgradesKeepSavedLevelsAndAddMissingTypesAtZero) {
    host.data.upgradeData->push_back(UpgradeData{"tower_range", 3});
    // No document here mentions this type; its entry has to survive so that the saved level is not
    // lost.
    host.data.upgradeData->push_back(UpgradeData{"retired_upgrade", 4});
    auto doc = MinimalDoc();
    doc["game_data"]["upgrades"] = {
        {"tower", {{"tower_range", UpgradeObject(40, 5, 80)}, {"tower_damage", UpgradeObject(25, 5, 100)}}},
        {"wall", {{"wall_hp", UpgradeObject(100, 10, 200)}}}};
    ASSERT_TRUE(Parse(doc));
    // A new document changes the range's curve; its saved level stays.
    doc["game_data"]["upgrades"]["tower"]["tower_range"] = UpgradeObject(10, 1, 20, 7);
    ASSERT_TRUE(Parse(doc));
    // Two entries existed and the first parse added tower_damage and wall_hp, which makes four;
    // the second parse adds nothing.
    EXPECT_EQ(host.data.upgradeData->size(), 4u);
    EXPECT_EQ(SavedLevel("tower_range"), 3);
    EXPECT_EQ(SavedLevel("retired_upgrade"), 4);
    EXPECT_EQ(SavedLevel("tower_damage"), 0);
    EXPECT_EQ(SavedLevel("wall_hp"), 0);
    // In contrast to the saved list, this list is rebuilt by each parse: it holds 3 entries after
    // two parses, not 6.
    ASSERT_EQ(gm.upgradesData.size(), 3u);
    const Upgrade& range = gm.upgradesData[0];
    EXPECT_EQ(range.upgradeCategory, "tower");
    EXPECT_FLOAT_EQ(range.start, 10);
    EXPECT_EQ(range.price_start_index, 7);
    EXPECT_EQ(range.currency, "%");
    EXPECT_EQ(range.upgradeDesc, "Desc {0}");
    EXPECT_EQ(gm.upgradesData[2].upgradeType, "wall_hp");
}

// A missing tower_level_upgrades ends the parse with false and a reason, whereas other required
// members raise a ConfigError when they are missing. The steps before it have already written
// their results by then.
TEST_F(ParseTest, MissingTowerLevelUpgradesIsFalseAfterTheEarlierStepsTookEffect) {
    auto full = MinimalDoc();
    // Prices and powerups are filled by a first parse so that the end of the test can show they
    // were not touched by the second one, which stops before reaching them.
    full["game_data"]["upgrade_prices"] = {10, 20};
    full["game_data"]["powerups"] = {{"zombie_nuke", {{"name", "n"}, {"description", "d"}, {"cost", 5}}}};
    ASSERT_TRUE(Parse(full));

    auto doc = test::WithSettings(MinimalDoc(), 1, 2);
    doc["game_data"].erase("tower_level_upgrades");
    doc["game_data"]["map"][0]["name"] = "Replaced";
    doc["game_data"]["upgrades"] = {{"tower", {{"tower_damage", UpgradeObject(25, 5, 100)}}}};
    // Set so that the test can see the settings step run: the balance is taken over and the flag
    // is cleared.
    host.overwriteStart = true;
    std::string reason;
    EXPECT_FALSE(gm.ParseData(Text(doc), host, &reason));
    EXPECT_NE(reason.find("tower_level_upgrades"), std::string::npos);
    // Steps 2 to 6 ran, the tower level list was emptied, and nothing after it was touched.
    EXPECT_FLOAT_EQ(host.data.money, 1);
    EXPECT_FALSE(host.overwriteStart);
    EXPECT_EQ(gm.levelsData.at(0).levelName, "Replaced");
    EXPECT_EQ(SavedLevel("tower_damage"), 0);
    EXPECT_TRUE(gm.towerLevelUpgrades.empty());
    // Still the values of the first document, because the step that reads prices lies behind the
    // one that stopped.
    EXPECT_EQ(gm.upgradeCost, (std::vector<float>{10, 20}));
    EXPECT_EQ(gm.powerupData.size(), 1u);
}

// When there is no object with a game_data member to work on, the parse returns false and does not
// raise. This covers empty text, broken JSON, other top-level values and extra text after a
// complete object.
TEST_F(ParseTest, TextThatIsNotAnObjectWithGameDataIsFalseAndChangesNothing) {
    ASSERT_TRUE(Parse(test::WithSettings(MinimalDoc(), 5, 6)));
    for (const std::string text : {"", "not json", "[1, 2]", "{\"game_data\": 1", "{\"other\": {}}", "\"x\"",
                                   "{\"game_data\": {}} trailing"}) {
        std::string reason;
        EXPECT_FALSE(gm.ParseData(text, host, &reason)) << text;
        // rfind with position 0 looks only at the start, so this checks that the reason begins
        // with "document: ".
        EXPECT_EQ(reason.rfind("document: ", 0), 0u) << reason;
    }
    EXPECT_EQ(gm.levelsData.size(), 1u);
    EXPECT_EQ(gm.towerLevelUpgrades.size(), 1u);
    EXPECT_TRUE(gm.settings);
}

// Members missing from the second document fall into two groups. Settings, waves and the minimum
// wave for base expansions keep their old values, but the expansion costs and the in-app list are
// emptied.
TEST_F(ParseTest, SecondParseKeepsWhatTheSecondDocumentLacks) {
    auto first = test::WithSettings(MinimalDoc(), 5, 6);
    first["game_data"]["waves"] = Json::parse(R"({"waves_gold": [1, 2.5], "z1_base": 1, "z1_rate": 2,
        "z1_min_speed": 3, "z1_max_speed": 4, "z2_base": 5, "z2_rate": 6, "z2_min_speed": 7, "z2_max_speed": 8,
        "z3_base": 9, "z3_rate": 10, "z3_min_speed": 11, "z3_max_speed": 12, "b1_base": 13, "b1_rate": 14,
        "b1_min_speed": 15, "b1_max_speed": 16, "min_speed": 17, "max_speed": 18})");
    // The fractions show truncation in int fields: 5.9 is read as 5, 20.5 as 20 and, in the in-app
    // below, 99.9 as 99.
    first["game_data"]["expansions"] = {
        {"base_expansion_after_wave", 5.9}, {"base_expansion", {10, 20.5}}, {"barricade_expansion", {100}}};
    first["game_data"]["inapps"] = {{"combo", {{"title", "Mega"}, {"gems", 10}, {"gold", 99.9}}}};
    ASSERT_TRUE(Parse(first));
    ASSERT_TRUE(gm.wavesData);
    EXPECT_EQ(gm.wavesData->gold, (std::vector<float>{1, 2.5f}));
    EXPECT_FLOAT_EQ(gm.wavesData->b1MaxSpeed, 16);
    EXPECT_FLOAT_EQ(gm.wavesData->max_speed, 18);
    EXPECT_EQ(gm.baseExpansionMinWave, 5);
    EXPECT_EQ(gm.baseCosts, (std::vector<int>{10, 20}));
    EXPECT_EQ(gm.barricadeCosts, (std::vector<int>{100}));
    ASSERT_EQ(gm.inApps.size(), 1u);
    EXPECT_EQ(gm.inApps[0].gold, 99);
    EXPECT_EQ(gm.inApps[0].badge, "");
    EXPECT_EQ(gm.inApps[0].icon, "");

    auto second = MinimalDoc();
    second["game_data"]["map"][0]["name"] = "Other";
    ASSERT_TRUE(Parse(second));
    EXPECT_TRUE(gm.settings);
    EXPECT_TRUE(gm.wavesData);
    EXPECT_EQ(gm.baseExpansionMinWave, 5);
    EXPECT_TRUE(gm.baseCosts.empty());
    EXPECT_TRUE(gm.barricadeCosts.empty());
    EXPECT_TRUE(gm.inApps.empty());
    EXPECT_EQ(host.curLevel->levelName, "First");  // the current map was chosen by the first parse
}

// Walking over the elements of a number, text, flag or null finds none, so these members read as
// empty and raise no error. An array where an object belongs, or the reverse, does raise one, as
// the malformed cases show.
TEST_F(ParseTest, ScalarsWhereElementsAreIteratedReadNothing) {
    auto doc = MinimalDoc();
    doc["game_data"]["upgrades"] = 5;
    doc["game_data"]["inapps"] = "none";
    doc["game_data"]["upgrade_prices"] = true;
    doc["game_data"]["powerups"] = nullptr;
    doc["game_data"]["daily_rewards"] = 0;
    doc["game_data"]["waves_plan"] = {{"1", 7}};
    doc["game_data"]["quests"] = {{"zombie_killed", {{"steps", 1}, {"description", "d"}}}};
    ASSERT_TRUE(Parse(doc));
    EXPECT_TRUE(gm.upgradesData.empty());
    EXPECT_TRUE(gm.inApps.empty());
    EXPECT_TRUE(gm.upgradeCost.empty());
    EXPECT_TRUE(gm.powerupData.empty());
    EXPECT_TRUE(gm.dailyRewards.empty());
    // The plan itself is still created, because its wave number comes from the key "1"; only its
    // list of groups is empty.
    ASSERT_EQ(gm.wavePlan.size(), 1u);
    EXPECT_TRUE(gm.wavePlan[0].waveData.empty());
    EXPECT_TRUE(gm.quests.empty());  // a quest with no steps is left out
}

struct MalformedCase {
    const char* name;
    const char* key;    // member of game_data to replace
    const char* value;  // JSON text put there
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MalformedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the existing fixture. Deriving from TestWithParam as
// well would bring in a second ::testing::Test base.
class MalformedTest : public ParseTest, public ::testing::WithParamInterface<MalformedCase> {};

// Compares the whole message, not a part of it, so a change to a path or its wording must be made
// in the table too.
TEST_P(MalformedTest, RaisesConfigErrorNamingThePathAndReason) {
    const MalformedCase& c = GetParam();
    EXPECT_EQ(ErrorOf(MinimalWith(c.key, c.value)), c.message);
}

// In the expected paths, fixed keys stand bare, keys that are data (wave numbers, in-app, upgrade,
// powerup and quest names) are quoted, and list positions are in brackets. A scalar counts as
// having no elements: the text given for "map" ends as an empty list, and the number given for a
// group as "found 0". The case names become test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents, MalformedTest,
    ::testing::Values(
        MalformedCase{"MissingMapName", "map", R"([{"terrain": "grass"}])",
                      "game_data.map[0].name: required key is missing"},
        MalformedCase{"MapIsObject", "map", R"({"a": {}})",
                      "game_data.map: expected an array, found an object"},
        MalformedCase{"MapElementIsNumber", "map", "[3]",
                      "game_data.map[0]: expected an object, found a number"},
        MalformedCase{"EmptyMap", "map", "[]", "game_data.map: no map to play: the list is empty"},
        MalformedCase{"MapListIsText", "map", R"("maps")",
                      "game_data.map: no map to play: the list is empty"},
        MalformedCase{"TerrainIsNumber", "map", R"([{"terrain": 1, "name": "a"}])",
                      "game_data.map[0].terrain: expected a text, found a number"},
        MalformedCase{"SettingsIsArray", "settings", "[]",
                      "game_data.settings: expected an object, found an array"},
        MalformedCase{"SettingsFlagIsNumber", "settings",
                      R"({"starting_gold": 1, "starting_gems": 1, "tower_build_time": 1, "reward_timer": 1,
                          "reward_gold_show": 1})",
                      "game_data.settings.reward_gold_show: expected a flag (true or false), found a number"},
        MalformedCase{"SettingsNumberIsText", "settings", R"({"starting_gold": "100"})",
                      "game_data.settings.starting_gold: expected a number, found a text"},
        MalformedCase{"WavesWithoutGold", "waves", R"({"z1_base": 1})",
                      "game_data.waves.waves_gold: required key is missing"},
        MalformedCase{"WavesMissingRate", "waves", R"({"waves_gold": [1], "z1_base": 1})",
                      "game_data.waves.z1_rate: required key is missing"},
        MalformedCase{"WaveGoldElementIsText", "waves", R"({"waves_gold": [1, "2"]})",
                      "game_data.waves.waves_gold[1]: expected a number, found a text"},
        MalformedCase{"InappsIsArray", "inapps", "[]",
                      "game_data.inapps: expected an object, found an array"},
        MalformedCase{"InappWithoutGold", "inapps", R"({"gems_min": {"gems": 5}})",
                      "game_data.inapps.\"gems_min\".gold: required key is missing"},
        MalformedCase{"InappTitleIsNumber", "inapps", R"({"combo": {"title": 5, "gems": 1, "gold": 1}})",
                      "game_data.inapps.\"combo\".title: expected a text, found a number"},
        MalformedCase{"UpgradeCategoryIsArray", "upgrades", R"({"tower": []})",
                      "game_data.upgrades.\"tower\": expected an object, found an array"},
        MalformedCase{
            "UpgradeMissingGemsFlag", "upgrades",
            R"({"tower": {"tower_range": {"upgrade_name": "a", "description": "b", "start": 1, "step": 1,
                          "max": 2, "currency": "", "price_start_index": 0, "price_step_index": 1}}})",
            "game_data.upgrades.\"tower\".\"tower_range\".gems: required key is missing"},
        MalformedCase{"TowerLevelsIsObject", "tower_level_upgrades", R"({"a": 1})",
                      "game_data.tower_level_upgrades: expected an array, found an object"},
        MalformedCase{"GemPriceIsNull", "upgrade_gems_prices", "[1, null]",
                      "game_data.upgrade_gems_prices[1]: expected a number, found null"},
        MalformedCase{"PowerupsIsArray", "powerups", "[]",
                      "game_data.powerups: expected an object, found an array"},
        MalformedCase{"PowerupWithoutCost", "powerups",
                      R"({"zombie_emp": {"name": "a", "description": "b"}})",
                      "game_data.powerups.\"zombie_emp\".cost: required key is missing"},
        MalformedCase{"WavesPlanIsArray", "waves_plan", "[]",
                      "game_data.waves_plan: expected an object, found an array"},
        MalformedCase{"WaveIsObject", "waves_plan", R"({"1": {"a": 1}})",
                      "game_data.waves_plan.\"1\": expected an array, found an object"},
        MalformedCase{
            "GroupTooShort", "waves_plan", R"({"1": [[0, "z1", 2], [0, "z1"]]})",
            "game_data.waves_plan.\"1\"[1]: a group needs 3 elements (angle, kind, amount), found 2"},
        MalformedCase{
            "GroupIsNumber", "waves_plan", R"({"1": [5]})",
            "game_data.waves_plan.\"1\"[0]: a group needs 3 elements (angle, kind, amount), found 0"},
        MalformedCase{"GroupKindIsNumber", "waves_plan", R"({"1": [[0, 1, 2]]})",
                      "game_data.waves_plan.\"1\"[0][1]: expected a text, found a number"},
        MalformedCase{"WaveNumberNotInteger", "waves_plan", R"({"x1": []})",
                      "game_data.waves_plan.\"x1\": wave number is not an integer"},
        MalformedCase{"DailyRewardIsNumber", "daily_rewards", "[{}, 5]",
                      "game_data.daily_rewards[1]: expected an object, found a number"},
        MalformedCase{"QuestWithoutSteps", "quests", R"({"headshots": {"description": "d"}})",
                      "game_data.quests.\"headshots\".steps: required key is missing"},
        MalformedCase{"QuestWithoutDescription", "quests", R"({"headshots": {"steps": []}})",
                      "game_data.quests.\"headshots\".description: required key is missing"},
        MalformedCase{"KeptStepWithoutGoal", "quests", R"({"headshots": {"steps": [{"gems": 1}],
                          "description": "d"}})",
                      "game_data.quests.\"headshots\".steps[0].goal: required key is missing"},
        MalformedCase{"StepIsText", "quests", R"({"headshots": {"steps": ["x"], "description": "d"}})",
                      "game_data.quests.\"headshots\".steps[0]: expected an object, found a text"},
        MalformedCase{"ExpansionsIsArray", "expansions", "[]",
                      "game_data.expansions: expected an object, found an array"},
        MalformedCase{"ExpansionCostIsText", "expansions", R"({"base_expansion": ["10"]})",
                      "game_data.expansions.base_expansion[0]: expected a number, found a text"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParseTest, MissingRequiredMembersOfGameDataAreErrors) {
    // One key is erased at a time from an otherwise valid document, so the message can only be
    // about that key.
    for (const char* key : {"map", "powerups", "waves_plan", "daily_rewards", "quests"}) {
        auto doc = MinimalDoc();
        doc["game_data"].erase(key);
        EXPECT_EQ(ErrorOf(doc), std::string("game_data.") + key + ": required key is missing");
    }
    // The explicit std::string picks the overload; a bare literal converts equally well to
    // std::string and to Json, which makes the call ambiguous.
    EXPECT_EQ(ErrorOf(std::string(R"({"game_data": []})")), "game_data: expected an object, found an array");
}

// Nothing is rolled back when a step raises: the powerups step stays complete, waves_plan stays
// half filled and the steps after it have not run.
TEST_F(ParseTest, ErrorLeavesTheStepsBeforeItInEffect) {
    auto doc = MinimalDoc();
    doc["game_data"]["powerups"] = {{"zombie_emp", {{"name", "n"}, {"description", "d"}, {"cost", 0}}}};
    doc["game_data"]["waves_plan"] = {{"1", Json::array({Json::array({0, "z1", 1})})},
                                      {"bad", Json::array()}};
    // The message is ignored on purpose; ErrorOf still fails the test if the parse does not raise.
    ErrorOf(doc);
    EXPECT_EQ(gm.powerupData.size(), 1u);
    EXPECT_EQ(*host.data.powerupUnlocked, std::vector<NullableString>{"zombie_emp"});
    EXPECT_EQ(gm.wavePlan.size(), 1u);  // plans read before the bad one
    // Daily rewards are read after the wave plans, so their list is still empty.
    EXPECT_TRUE(gm.dailyRewards.empty());
    EXPECT_FALSE(host.curLevel);  // step 14 was not reached
}

// The saved lists can be absent altogether. The parse must create them before adding the level-0
// upgrade and the free powerup.
TEST_F(ParseTest, NullSavedListsAreTreatedAsEmpty) {
    host.data.upgradeData.reset();
    host.data.powerupUnlocked.reset();
    auto doc = MinimalDoc();
    doc["game_data"]["upgrades"] = {{"wall", {{"wall_hp", UpgradeObject(100, 10, 200)}}}};
    doc["game_data"]["powerups"] = {{"zombie_emp", {{"name", "n"}, {"description", "d"}, {"cost", 0}}}};
    ASSERT_TRUE(Parse(doc));
    // Must stay ahead of SavedLevel, which dereferences the list.
    ASSERT_TRUE(host.data.upgradeData);
    EXPECT_EQ(SavedLevel("wall_hp"), 0);
    EXPECT_EQ(*host.data.powerupUnlocked, std::vector<NullableString>{"zombie_emp"});
}

// The name is escaped by Text and unescaped by the parse, so a quote, a backslash, a letter
// outside ASCII and a line break must come back unchanged.
TEST_F(ParseTest, TextsKeepTheirEscapedCharacters) {
    auto doc = MinimalDoc();
    doc["game_data"]["map"][0]["name"] = "Ice \"Peak\" \\ \u00e9\n";
    ASSERT_TRUE(Parse(doc));
    EXPECT_EQ(gm.levelsData[0].levelName, "Ice \"Peak\" \\ \u00e9\n");
}

}  // namespace
}  // namespace qm
