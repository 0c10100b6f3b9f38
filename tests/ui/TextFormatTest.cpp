/*
 * Table-driven checks of the pure text helpers in TextFormat: placeholder filling, float printing
 * and backslash removal. Each row pairs an input with the exact text expected, so a new edge case
 * only needs a new row.
 */
#include <gtest/gtest.h>

#include "data/TextFormat.h"

namespace qm {
namespace {

TEST(TextFormat, FillsPlaceholdersAndLeavesBadOnesAsWritten) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // Doubled braces come out as single ones and shield what they enclose: "{{0}} is {0}" with "a"
    // gives "{0} is a".
    const Case cases[] = {
        {"Lvl {0}", {"2"}, "Lvl 2"},
        {"{1} of {0}", {"a", "b"}, "b of a"},
        {"{0}{0}", {"x"}, "xx"},
        {"range {0} -> {1}", {"40"}, "range 40 -> {1}"},  // names no argument
        {"{2}", {"a", "b"}, "{2}"},
        {"{", {"a"}, "{"},
        {"}", {"a"}, "}"},
        {"{0", {"a"}, "{0"},
        {"{}", {"a"}, "{}"},
        {"{a}", {"a"}, "{a}"},
        {"{-1}", {"a"}, "{-1}"},
        {"{0:F2}", {"a"}, "{0:F2}"},
        {"{ 0}", {"a"}, "{ 0}"},
        {"{99999999999999999999999}", {"a"}, "{99999999999999999999999}"},
        {"{{0}} is {0}", {"a"}, "{0} is a"},
        {"", {"a"}, ""},
        {"no placeholder", {}, "no placeholder"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Format(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(TextFormat, FloatsInGeneralFormWithoutFloatNoise) {
    struct Case {
        float value;
        const char* expected;
    };
    // Seven significant digits are kept: 1234567 prints whole, while 12345678 rounds to
    // 1.234568E+07. Negative zero loses its sign.
    const Case cases[] = {
        {0.9f, "0.9"},        {0.35f, "0.35"},           {55, "55"},
        {40, "40"},           {-2.5f, "-2.5"},           {0, "0"},
        {-0.0f, "0"},         {1234567, "1234567"},      {12345678, "1.234568E+07"},
        {0.1f + 0.2f, "0.3"}, {33.33333f, "33.33333"},   {1e-5f, "1E-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Number(c.value), c.expected) << c.value;
}

TEST(TextFormat, RemovesEveryBackslash) {
    // The literal holds single, doubled and trailing backslashes; the n after the first stays a
    // plain letter.
    EXPECT_EQ(TextFormat::WithoutBackslashes("a\\nb\\\\c\\"), "anbc");
    EXPECT_EQ(TextFormat::WithoutBackslashes("plain"), "plain");
}

}  // namespace
}  // namespace qm
