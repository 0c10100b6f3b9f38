// Saved values out of the game's reach are put right once, and reachable ones are left alone.

#include "data/SaveRepair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qm {
namespace {

// The levels run from 1 to 3 while the last wave is expected to be 2, because saved waves count
// from zero.
GameMaster ThreePlans() {
    GameMaster gm;
    for (int level : {1, 2, 3}) gm.wavePlan.push_back(WavePlan{level, {}});
    return gm;
}

TEST(SaveRepair, UnreachableBalancesAndWavesAreRepairedOnceAndOthersKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Inputs come first, then the values wanted after the repair and the number of fields that had
    // to change.
    struct Case {
        const char* name;
        float money, gems, levelMoney;
        int wave;
        float wantMoney, wantGems, wantLevelMoney;
        int wantWave, repairs;
    };
    // Bad amounts become 0, a negative wave becomes 0 and a wave past the end becomes the last
    // one, 2. Four bad fields count as four repairs.
    const Case cases[] = {
        {"reachable", 12.5f, 3, 7, 2, 12.5f, 3, 7, 2, 0},
        {"nan money", nan, 3, 7, 2, 0, 3, 7, 2, 1},
        {"infinite gems", 1, inf, 7, 2, 1, 0, 7, 2, 1},
        {"negative everything", -1, -inf, -3, -4, 0, 0, 0, 0, 4},
        {"wave 2^31-1", 1, 1, 1, std::numeric_limits<int>::max(), 1, 1, 1, 2, 1},
    };
    const GameMaster gm = ThreePlans();
    ASSERT_EQ(SaveRepair::LastWave(gm), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData data;
        data.money = c.money;
        data.gems = c.gems;
        LevelData level;
        level.level = 1;
        level.money = c.levelMoney;
        level.wave = c.wave;
        data.levelData = std::vector<LevelData>{level};
        std::vector<std::string> lines;
        const auto log = [&](const std::string& line) { lines.push_back(line); };
        EXPECT_EQ(SaveRepair::Repair(data, gm, log), c.repairs);
        // Each repaired field is logged with one line of its own.
        EXPECT_EQ(lines.size(), static_cast<size_t>(c.repairs));
        EXPECT_EQ(data.money, c.wantMoney);
        EXPECT_EQ(data.gems, c.wantGems);
        EXPECT_EQ((*data.levelData)[0].money, c.wantLevelMoney);
        EXPECT_EQ((*data.levelData)[0].wave, c.wantWave);
        // The second pass runs on the repaired data, so a replacement value must itself count as
        // reachable; otherwise every start would repair and log it again.
        EXPECT_EQ(SaveRepair::Repair(data, gm, log), 0) << "said once";
    }
}

}  // namespace
}  // namespace qm
