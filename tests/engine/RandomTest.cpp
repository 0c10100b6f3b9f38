/*
 * Checks seeded random numbers: equal seeds repeat a sequence, integer ranges leave out the upper
 * end, and float ranges may include it.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace qm {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t va = a.NextU64();
        EXPECT_EQ(va, b.NextU64());
        // One differing draw is enough; c still advances every round, keeping all three in step.
        differs |= va != c.NextU64();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeNeverReturnsUpperBound) {
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower end.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random r(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

}  // namespace qm
