/*
 * Holds the game's shipped data.json to the rules that its design relies on. SetUp parses the file
 * anew for each test into a GameMaster and a host, and the tests then examine the parsed tables
 * and the player state that parsing filled in. A failure here usually calls for a change in the
 * data rather than in the code. The file is looked up through QM_ASSETS, or under assets in the
 * working directory.
 */
#include "data/ConfigCheck.h"
#include "data/GameMaster.h"
#include "data/LocalParseHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace qm {
namespace {

std::string ShippedText() {
    const char* assets = std::getenv("QM_ASSETS");
    const std::string path = std::string(assets ? assets : "assets") + "/data.json";
    std::ifstream in(path, std::ios::binary);
    // EXPECT is used because ASSERT cannot return from a function with a result. If the file does
    // not open, an empty string is returned.
    EXPECT_TRUE(in) << "cannot open " << path;
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

class ShippedConfigTest : public ::testing::Test {
protected:
    GameMaster gm;
    LocalParseHost host;

    void SetUp() override {
        // Must be set before parsing: it asks ParseData to copy the configured starting amounts
        // into the player's state, after which the flag is cleared.
        host.overwriteStart = true;
        // A fatal failure here keeps the test body from running on a half-filled GameMaster.
        ASSERT_TRUE(gm.ParseData(ShippedText(), host));
    }

    int Zombies(const WavePlan& plan, const char* kind) const {
        int n = 0;
        // Adds up amounts, not groups: two groups of 2 and 3 of the same kind count as 5.
        for (const auto& g : plan.waveData) n += g.enemyType == kind ? g.amount : 0;
        return n;
    }
};

TEST_F(ShippedConfigTest, ParsesAndPassesTheDesignerChecks) {
    EXPECT_EQ(ConfigCheck::Check(gm), std::vector<std::string>{});
    EXPECT_EQ(ConfigCheck::CheckDocument(ShippedText()), std::vector<std::string>{});
    ASSERT_TRUE(gm.settings);
    EXPECT_FLOAT_EQ(host.data.money, gm.settings->start_money);
    EXPECT_FALSE(host.overwriteStart);
    ASSERT_TRUE(host.curLevel);
    EXPECT_EQ(host.curLevel->level, 1);
}

TEST_F(ShippedConfigTest, WavesGrowFromAFewWalkersToMixedWavesWithABossEveryTenth) {
    ASSERT_TRUE(gm.wavesData);
    EXPECT_GE(gm.wavesData->gold.size(), 100u);
    // Fatal, because front, back and index 49 below need these plans to exist.
    ASSERT_GE(gm.wavePlan.size(), 50u);
    for (std::size_t i = 0; i < gm.wavePlan.size(); ++i) {
        const WavePlan& plan = gm.wavePlan[i];
        ASSERT_EQ(plan.level, static_cast<int>(i) + 1);  // every wave planned, once
        // Works both ways: wave 10 must have a boss and wave 11 must not.
        EXPECT_EQ(Zombies(plan, "b1") > 0, plan.level % 10 == 0) << "wave " << plan.level;
        int total = 0;
        for (const auto& g : plan.waveData) {
            total += g.amount;
            EXPECT_GE(g.angle, 0.0f);
            EXPECT_LT(g.angle, 360.0f);
            // The towers stand behind the front wall: zombies that go for the wall must come from
            // the top of the screen, -60 to 60 degrees, or they batter a wall out of every tower's reach.
            EXPECT_TRUE(g.angle <= 60.0f || g.angle >= 300.0f) << "wave " << plan.level << ": " << g.angle;
        }
        EXPECT_LE(total, 150) << "wave " << plan.level << " would not fit on the field at once";
    }
    const WavePlan& first = gm.wavePlan.front();
    for (const auto& g : first.waveData) EXPECT_EQ(g.enemyType, "z1");
    EXPECT_LE(Zombies(first, "z1"), 6);
    // Index 49 is wave 50, since levels start at 1.
    const WavePlan& late = gm.wavePlan[49];
    EXPECT_GT(Zombies(late, "z2"), 0);
    EXPECT_GT(Zombies(late, "z3"), 0);
    // The last plan repeats for every later wave, so it must not be a boss wave.
    EXPECT_EQ(Zombies(gm.wavePlan.back(), "b1"), 0);
    std::set<float> angles;
    for (const auto& plan : gm.wavePlan) {
        for (const auto& g : plan.waveData) angles.insert(g.angle);
    }
    // Counts distinct angles over all plans, so that the waves do not keep arriving from the same
    // few directions.
    EXPECT_GE(angles.size(), 8u);
}

TEST_F(ShippedConfigTest, PriceTablesCoverEveryLevelOfEveryUpgrade) {
    for (const Upgrade& u : gm.upgradesData) {
        const int max = u.MaxLevel();
        EXPECT_GT(max, 0) << u.upgradeType;
        // The price index of the highest level that can be bought. It must lie inside both tables,
        // because beyond their end prices are extrapolated from the last entry.
        const int lastIndex = u.PriceIndex(max);
        EXPECT_LT(lastIndex, static_cast<int>(gm.upgradeCost.size())) << u.upgradeType;
        EXPECT_LT(lastIndex, static_cast<int>(gm.upgradeGems.size())) << u.upgradeType;
        // The address difference gives the position of u in upgradesData, which works because u is
        // a reference and not a copy. The saved records must stand in the same order, each
        // starting at level 0.
        EXPECT_EQ(host.data.upgradeData->at(&u - gm.upgradesData.data()).level, 0);
    }
    EXPECT_TRUE(std::is_sorted(gm.upgradeCost.begin(), gm.upgradeCost.end()));
    EXPECT_TRUE(std::is_sorted(gm.upgradeGems.begin(), gm.upgradeGems.end()));
    // The start level is bought in gems, one purchase per unlocking wave.
    const Upgrade* startLevel = gm.FindUpgrade("tower_start_level");
    ASSERT_TRUE(startLevel);
    EXPECT_EQ(static_cast<int>(gm.towerLevelUpgrades.size()), startLevel->MaxLevel());
    EXPECT_TRUE(std::is_sorted(gm.towerLevelUpgrades.begin(), gm.towerLevelUpgrades.end()));
}

TEST_F(ShippedConfigTest, RewardsStoreAndExpansionsAreComplete) {
    EXPECT_EQ(gm.powerupData.size(), 4u);
    EXPECT_EQ(gm.dailyRewards.size(), 7u);
    for (const auto& d : gm.dailyRewards) EXPECT_TRUE(d.gems > 0 || d.gold > 0);
    EXPECT_EQ(gm.inApps.size(), 8u);
    for (const auto& p : gm.inApps) EXPECT_GT(p.gems + p.gold, 0) << p.id;
    EXPECT_EQ(gm.quests.size(), 12u);
    for (const auto& q : gm.quests) {
        EXPECT_GE(q.steps.size(), 3u) << q.id;
        // Starts at 1 to compare each goal with the one before; equal goals fail too, as a step
        // would then be reached together with the previous one.
        for (std::size_t s = 1; s < q.steps.size(); ++s)
            EXPECT_GT(q.steps[s].goal, q.steps[s - 1].goal) << q.id;
    }
    EXPECT_GT(gm.baseExpansionMinWave, 0);
    EXPECT_FALSE(gm.baseCosts.empty());
    // A free powerup is unlocked by the parse itself.
    EXPECT_FALSE(host.data.powerupUnlocked->empty());
}

}  // namespace
}  // namespace qm
