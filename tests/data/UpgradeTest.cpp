/*
 * Pins down the arithmetic of upgrades: how many levels one has, its value at a level and its
 * price in coins or gems, including prices past the end of the tables and ones that cannot be
 * looked up. A table of cases drives one parameterized test against the small price tables from
 * Tables, and separate tests cover missing records, rounding, errors and overflow. The last
 * fixture writes a configuration to a file, runs the upgrades tool on it and checks the output
 * that comes from the same calculations.
 */
#include "data/ConfigTestDocs.h"
#include "data/GameMaster.h"
#include "data/UpgradesTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace qm {
namespace {

// One row of inputs and expected results. The value at level n is start + n x step and its price
// index is priceStart + (n - 1) x priceStep. In SavedLevelThree, level 4 is worth 40 + 4 x 5 = 60
// and has index 3, so it costs 400 coins or 8 gems.
struct UpgradeCase {
    const char* name;
    float start, step, max;
    int priceStart, priceStep;
    std::optional<int> saved;  // none: the saved state has no record of the type
    int n;                     // the level asked about
    // From here on the fields are expected results. maxLevel is (max - start) / step cut to a
    // whole number, so it can be negative: (5 - 10) / 1 gives -5.
    int maxLevel;
    float valueAtN;
    // The value at the saved level: 55 for level 3 with start 40 and step 5.
    float current;
    float coinsAtN;
    int gemsAtN;
};

// GoogleTest finds this function by its argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }

// Coin table 100, 200, ..., 1000 and gem table 2, 4, ..., 20: ten entries each.
GameMaster Tables() {
    GameMaster gm;
    for (int i = 1; i <= 10; ++i) {
        gm.upgradeCost.push_back(100.0f * static_cast<float>(i));
        gm.upgradeGems.push_back(2 * i);
    }
    return gm;
}

class UpgradeRules : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(UpgradeRules, LevelsValuesAndPricesInSinglePrecision) {
    const UpgradeCase& c = GetParam();
    // The constructor takes the price indices before start, step and max, the reverse of their
    // order in UpgradeCase.
    const Upgrade u("carry", "worker", "Load", "desc", "", c.priceStart, c.priceStep, c.start, c.step, c.max,
                    true);
    SaveData data;
    // A record of another type comes first, so a lookup that ignored the type would read 7.
    data.upgradeData->push_back(UpgradeData{"speed", 7});
    if (c.saved) {
        data.upgradeData->push_back(UpgradeData{"carry", *c.saved});
        data.upgradeData->push_back(UpgradeData{"carry", 99});  // only the first record counts
    }
    const GameMaster gm = Tables();

    EXPECT_EQ(u.MaxLevel(), c.maxLevel);
    EXPECT_EQ(u.GetLevel(data), c.saved.value_or(0));
    // Floats are compared for exact equality on purpose: a calculation in double precision would
    // give slightly different values in some cases and must fail.
    EXPECT_EQ(u.CalculateCurrent(data), c.current);
    EXPECT_EQ(u.CalculateUpgrade(c.n), c.valueAtN);
    EXPECT_EQ(u.CalculateUpgradeCost(c.n, gm), c.coinsAtN);
    EXPECT_EQ(u.CalculateUpgradeGems(c.n, gm), c.gemsAtN);
}

// Past the table the price is the last entry x 1.05 x the distance beyond the last index, which is
// 9 here. The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, UpgradeRules,
    ::testing::Values(
        // start 0, step 0.5, max 5: levels 0 to 9 can be bought, 10 is the maximum.
        UpgradeCase{"HalfSteps", 0, 0.5f, 5, 0, 1, 0, 10, 10, 5, 0, 1000, 20},
        // The single-precision quotient 0.9 / 0.3 is 2.9999998: two levels, not three.
        UpgradeCase{"QuotientTruncatedInSinglePrecision", 0, 0.3f, 0.9f, 0, 1, 0, 3, 2, 0.90000004f, 0, 300,
                    6},
        UpgradeCase{"MaxBelowStartIsMaxedFromTheStart", 10, 1, 5, 0, 1, 0, 1, -5, 11, 10, 100, 2},
        UpgradeCase{"StepZeroIsMaxedFromTheStart", 10, 0, 20, 0, 1, 0, 1, 0, 10, 10, 100, 2},
        UpgradeCase{"FirstLevelAtItsStartIndex", 0, 1, 100, 8, 2, 0, 1, 100, 1, 0, 900, 18},
        // Index 10 is one beyond the table: 1 x 1.05 x 1000 coins, 1 x 1.05 x 20 gems.
        UpgradeCase{"OneBeyondTheTable", 0, 1, 100, 8, 2, 0, 2, 100, 2, 0, 1050, 21},
        // Index 12: 3 x 1.05 x 1000 is 3149.99976 in single precision (3150 as shown); gems round to 63.
        UpgradeCase{"ThreeBeyondTheTable", 0, 1, 100, 8, 2, 0, 3, 100, 3, 0, 3149.99976f, 63},
        UpgradeCase{"StepIndexZeroKeepsOnePrice", 0, 1, 100, 8, 0, 0, 7, 100, 7, 0, 900, 18},
        UpgradeCase{"SavedLevelThree", 40, 5, 100, 0, 1, 3, 4, 12, 60, 55, 400, 8},
        UpgradeCase{"NoSavedRecordReadsAsLevelZero", 2, 1, 10, 0, 1, std::nullopt, 1, 8, 3, 2, 100, 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(UpgradeOperations, NoSavedRecordGivesTheStartValue) {
    const Upgrade carry("carry", "worker", "Load", "d", "", 0, 1, 2.5f, 1, 10, false);
    SaveData data;
    data.upgradeData->push_back(UpgradeData{std::nullopt, 4});  // a null type matches nothing
    EXPECT_EQ(carry.GetLevel(data), 0);
    EXPECT_EQ(carry.CalculateCurrent(data), 2.5f);
    // A list that is null altogether must read as level 0, just like one without a matching
    // record.
    data.upgradeData.reset();
    EXPECT_EQ(carry.CalculateCurrent(data), 2.5f);
}

TEST(UpgradeOperations, GemPricesBeyondTheTableRoundHalfToEven) {
    GameMaster gm;
    const Upgrade u("workers", "worker", "W", "d", "", 0, 1, 0, 1, 100, true);
    gm.upgradeCost = {1};
    gm.upgradeGems = {10};  // one beyond: 1.05 x 10 = 10.5 -> 10
    // Rounding halves up would give 11 here, and cutting off the fraction would give 73 in the
    // case below, so the two together allow only half to even.
    EXPECT_EQ(u.CalculateUpgradeGems(2, gm), 10);
    gm.upgradeGems = {70};  // 73.5 -> 74
    EXPECT_EQ(u.CalculateUpgradeGems(2, gm), 74);
}

TEST(UpgradeOperations, PricesThatCannotBeLookedUpNameTheUpgradeAndCannotBePaid) {
    const Upgrade negative("tower_range", "tower", "R", "d", "", -1, 1, 40, 2, 80, false);
    const Upgrade stepping("wall_hp", "wall", "W", "d", "", 2, -1, 100, 10, 200, false);
    GameMaster gm = Tables();
    std::string problem;
    EXPECT_FALSE(negative.TryCalculateUpgradeCost(1, gm, &problem));
    EXPECT_EQ(problem,
              "upgrade \"tower_range\": level 1 has price index -1; price indices must not be negative");
    // Infinity, and the largest int for gems, are prices that no balance can meet, so a caller
    // that ignores the problem text still cannot sell the upgrade.
    EXPECT_EQ(negative.CalculateUpgradeCost(1, gm), std::numeric_limits<float>::infinity());
    // Level 2 has index -1 + 1 = 0, the first entry. A negative start index makes unusable only
    // those levels whose own index is negative.
    EXPECT_EQ(negative.CalculateUpgradeCost(2, gm), 100);
    EXPECT_EQ(stepping.CalculateUpgradeGems(3, gm), 2);                                // index 0
    EXPECT_EQ(stepping.CalculateUpgradeGems(4, gm), std::numeric_limits<int>::max());  // index -1

    // Index 2 of wall_hp at level 1 is valid in itself, so what fails from here on is the empty
    // table.
    gm.upgradeCost.clear();
    gm.upgradeGems.clear();
    EXPECT_FALSE(stepping.TryCalculateUpgradeGems(1, gm, &problem));
    EXPECT_EQ(problem, "upgrade \"wall_hp\": the price table \"upgrade_gems_prices\" is empty");
    EXPECT_EQ(stepping.CalculateUpgradeCost(1, gm), std::numeric_limits<float>::infinity());
    EXPECT_EQ(stepping.CalculateUpgradeGems(1, gm), std::numeric_limits<int>::max());
}

TEST(UpgradeOperations, HugeLevelsSaturateInsteadOfOverflowing) {
    const Upgrade u("tower_damage", "tower", "D", "d", "", 2000000000, 2000000000, 0, 1e-12f, 1, false);
    // 1 / 1e-12 is about 10^12 levels, far more than an int can hold.
    EXPECT_EQ(u.MaxLevel(), std::numeric_limits<int>::max());
    // 2000000000 + 2 x 2000000000 is 6000000000, above the int limit of 2147483647.
    EXPECT_EQ(u.PriceIndex(3), std::numeric_limits<int>::max());
}

class UpgradesToolTest : public ::testing::Test {
protected:
    // Writes the text to a file, runs the tool on it and returns its exit code; out and err are
    // replaced by what the tool printed.
    int Run(const std::string& text, std::string& out, std::string& err) {
        // Named after the test: CTest runs the cases of this suite side by side.
        const std::string path = ::testing::TempDir() + "upgrades_tool_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
        std::ofstream(path, std::ios::binary) << text;
        std::ostringstream o, e;
        const int code = RunUpgradesTool({path}, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
};

TEST_F(UpgradesToolTest, ListsEveryLevelToTwoPastTheMaximum) {
    auto doc = test::MinimalDoc();
    doc["game_data"]["upgrade_prices"] = {100, 200, 300};
    doc["game_data"]["upgrade_gems_prices"] = {1, 2, 3};
    doc["game_data"]["upgrades"] = nlohmann::ordered_json::parse(R"({"tower": {"tower_headshot": {
        "upgrade_name": "H", "description": "d", "start": 4, "step": 0.1, "max": 4.2, "currency": "%",
        "price_start_index": 1, "price_step_index": 1, "gems": false}}})");
    std::string out, err;
    ASSERT_EQ(Run(test::Text(doc), out, err), 0) << err;
    const auto j = nlohmann::ordered_json::parse(out);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["upgradeType"], "tower_headshot");
    EXPECT_EQ(j[0]["upgradeCategory"], "tower");
    EXPECT_EQ(j[0]["maxLevel"], 1);  // (4.2 - 4) / 0.1 is 1.999998 in single precision
    EXPECT_EQ(j[0]["currentLevel"], 0);
    // With a maximum of 1, the levels listed are 1, 2 and 3. Level n has price index 1 + (n - 1),
    // so level 1 costs the second entry, 200 coins.
    ASSERT_EQ(j[0]["levels"].size(), 3u);
    // Values print as the shortest text of the float; level 3 lies one index beyond the tables:
    // 1.05 x 300 coins, 1.05 x 3 gems rounded.
    EXPECT_NE(out.find(R"("levels":[{"level":1,"value":4.1,"coins":200,"gems":2},)"
                       R"({"level":2,"value":4.2,"coins":300,"gems":3},)"
                       R"({"level":3,"value":4.3,"coins":315,"gems":3}])"),
              std::string::npos)
        << out;
}

TEST_F(UpgradesToolTest, PriceThatCannotBeLookedUpIsAnErrorNamingTheUpgrade) {
    auto doc = test::MinimalDoc();
    doc["game_data"]["upgrades"] = nlohmann::ordered_json::parse(R"({"wall": {"wall_hp": {
        "upgrade_name": "W", "description": "d", "start": 1, "step": 1, "max": 3, "currency": "",
        "price_start_index": 0, "price_step_index": 1, "gems": false}}})");
    std::string out, err;
    EXPECT_EQ(Run(test::Text(doc), out, err), 2);
    // The tool must not print a partial list before it meets the price that cannot be looked up.
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("upgrade \"wall_hp\": the price table \"upgrade_prices\" is empty"), std::string::npos)
        << err;
}

}  // namespace
}  // namespace qm
