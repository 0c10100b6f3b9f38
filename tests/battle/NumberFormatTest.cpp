/*
 * Checks the money and time texts against tables of inputs, and that a shuffle depends only on its
 * generator and loses nothing.
 */
#include "battle/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace qm {
namespace {

TEST(NumberFormat, ToMoneyTable) {
    // Units step by a thousand and halves round away from zero. With startK, 1500 is 1.5 thousand
    // and reads "2 K"; without it the number stays whole. Amounts without a unit keep the trailing
    // space.
    const struct {
        float amount;
        bool startK;
        const char* text;
    } cases[] = {
        {0, false, "0 "},          {999.6f, false, "1000 "},   {1500, false, "1500 "},  {1500, true, "2 K"},
        {1.5e6f, false, "1500 K"}, {1.5e6f, true, "2 M"},      {2.5e9f, false, "2500 M"}, {2.5e9f, true, "2500 M"},
        {3e12f, false, "3 G"},     {4e15f, false, "4 T"},      {-1500, false, "-1500 "}, {-1500, true, "-1500 "},
        {2.5f, false, "3 "},       {-2.5f, false, "-3 "},      {999, true, "999 "},      {-0.4f, false, "0 "},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::toMoney(c.amount, c.startK), c.text) << c.amount << " " << c.startK;
}

TEST(NumberFormat, ToTimeTable) {
    // Negative times read as zero, there is no hour part, and seconds are rounded within their
    // minute, so 59.5 gives "0:60".
    const struct {
        float seconds;
        bool onlyMinutes;
        const char* text;
    } cases[] = {
        {125, false, "2:05"}, {30, false, "0:30"}, {59.5f, false, "0:60"}, {-5, false, "0:00"},
        {600, true, "10"},    {3600, false, "60:00"}, {0, false, "0:00"},  {61.2f, false, "1:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::toTime(c.seconds, c.onlyMinutes), c.text) << c.seconds;
}

TEST(NumberFormat, ShuffleKeepsElementsAndFollowsTheSeed) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    // Two generators with one seed must give the same order.
    Random r1(5), r2(5);
    NumberFormat::Shuffle(a, r1);
    NumberFormat::Shuffle(b, r2);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // Guards against a shuffle that does nothing, which would pass the checks above.
    EXPECT_NE(a, expected);
}

}  // namespace
}  // namespace qm
