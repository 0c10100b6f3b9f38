/*
 * Checks how markup becomes styled runs, how colours are read, how animated characters are offset,
 * and how Label keeps its runs in step with its text. Describe flattens a run into a short string,
 * so a whole parse result can be compared with a list of literals. The later cases look at what
 * that picture leaves out: character positions, which count code points, and offsets, which depend
 * on the run, the character index, the time and the font size.
 */
#include "engine/Label.h"
#include "engine/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

// A compact picture of a run: its text, then "|c=RRGGBBAA" for a colour, "|b" bounce, "|s" shake.
std::string Describe(const RichTextRun& run) {
    std::string out = run.text;
    if (run.color) {
        // Eight hex digits and the terminating NUL take 9 bytes, which fits as long as the
        // channels stay within 0 to 1.
        char hex[10];
        // Rounds instead of truncating: 0x80 is 128/255 as a float, and a product a hair under 128
        // would otherwise print as 7F.
        auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
        std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(run.color->r), byte(run.color->g),
                      byte(run.color->b), byte(run.color->a));
        out += std::string("|c=") + hex;
    }
    if (run.bounce) out += "|b";
    if (run.shake) out += "|s";
    return out;
}

std::vector<std::string> Describe(const std::vector<RichTextRun>& runs) {
    std::vector<std::string> out;
    for (const auto& r : runs) out.push_back(Describe(r));
    return out;
}

TEST(RichText, ParsesRunsOfOneStyle) {
    struct Case {
        const char* markup;
        std::vector<std::string> runs;
    };
    // The rows also fix what happens to neighbouring text. Pieces of equal style join into one
    // run, so the doubly nested bounce gives "ab|b", and its first closer does not end the bounce.
    // A style with no text inside gives no run. After a refused colour the opener stays as text,
    // but its closer is still a known tag with nothing to close, so it disappears.
    const Case cases[] = {
        {"plain text", {"plain text"}},
        {"", {}},
        {"We need to <color=yellow>build towers</color> now.",
         {"We need to ", "build towers|c=FFFF00FF", " now."}},
        {"<color=#FF8000>hot</color>", {"hot|c=FF8000FF"}},
        {"<color=#11223380>glass</color>", {"glass|c=11223380"}},
        {"<color=#f00>short</color>", {"short|c=FF0000FF"}},
        {"<color=\"red\">quoted</color>", {"quoted|c=FF0000FF"}},
        {"<COLOR=Green>case</Color>", {"case|c=00FF00FF"}},
        // Nesting returns to the outer colour.
        {"<color=red>a<color=#0000FF>b</color>c</color>d",
         {"a|c=FF0000FF", "b|c=0000FFFF", "c|c=FF0000FF", "d"}},
        {"<bounce>Reward</bounce>", {"Reward|b"}},
        {"<shake>Boss!</shake>", {"Boss!|s"}},
        {"<shake><color=red>x</color>y</shake>", {"x|c=FF0000FF|s", "y|s"}},
        // Kinds close independently of each other.
        {"<color=red><bounce>a</color>b</bounce>c", {"a|c=FF0000FF|b", "b|b", "c"}},
        {"<bounce><bounce>a</bounce>b</bounce>c", {"ab|b", "c"}},
        // Unknown and malformed tags stay as text.
        {"<b>bold</b>", {"<b>bold</b>"}},
        {"<color=nosuch>x</color>", {"<color=nosuch>x"}},
        {"<color=#12345>x", {"<color=#12345>x"}},
        {"<color=#GG0000>x", {"<color=#GG0000>x"}},
        {"a < b <color=red>c</color>", {"a < b ", "c|c=FF0000FF"}},
        {"open <color=red", {"open <color=red"}},
        {"1 > 0", {"1 > 0"}},
        // Unbalanced: a stray closer is dropped, an open tag runs to the end.
        {"</color>x</bounce>y</shake>", {"xy"}},
        {"<color=red>to the end", {"to the end|c=FF0000FF"}},
        {"<bounce>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.markup)), c.runs) << c.markup;
}

TEST(RichText, CountsCharactersNotBytes) {
    const auto runs = RichText::Parse("Привет <bounce>мир</bounce>!");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "мир");
    // "Привет " is six letters and a space, so the next run starts at 7, although those letters
    // take 13 bytes in UTF-8. Three more characters put the last run at 10.
    EXPECT_EQ(runs[1].firstChar, 7);
    EXPECT_EQ(runs[1].charCount, 3);
    EXPECT_EQ(runs[2].firstChar, 10);
    EXPECT_EQ(RichText::PlainText(runs), "Привет мир!");
    EXPECT_EQ(RichText::CodePointCount("升级"), 2);
}

TEST(RichText, ParseColorTakesHexFormsAndNames) {
    EXPECT_EQ(RichText::ParseColor("#FFFFFF"), Color::White());
    EXPECT_EQ(RichText::ParseColor("yellow"), Color::Rgb(255, 255, 0));
    // In the four-digit form the last digit is the alpha, so this is a fully transparent black and
    // not an opaque one.
    EXPECT_EQ(RichText::ParseColor("#0000"), Color::Rgb(0, 0, 0, 0));
    // The refused forms are an empty text, a lone #, digits without the #, seven digits, letters
    // that are not hex, and a word that merely begins with a colour name.
    for (const char* bad : {"", "#", "FF0000", "#FF00000", "#FF00ZZ", "reddish"})
        EXPECT_EQ(RichText::ParseColor(bad), std::nullopt) << bad;
}

TEST(RichText, AnimationOffsetsAreDeterministicBoundedAndMove) {
    RichTextRun plain, bounce, shake;
    bounce.bounce = true;
    shake.shake = true;
    const float size = 40;
    EXPECT_EQ(RichText::AnimationOffset(plain, 3, 1.25, size), (Vec2{}));

    std::vector<Vec2> bounceOverTime, shakeOverTime;
    for (int frame = 0; frame < 120; ++frame) {
        // 120 frames at 1/60 s cover two seconds of animation.
        const double t = frame / 60.0;
        const Vec2 b = RichText::AnimationOffset(bounce, 2, t, size);
        const Vec2 s = RichText::AnimationOffset(shake, 2, t, size);
        EXPECT_EQ(b.x, 0) << "bounce only lifts";
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.y, size * RichText::kBounceHeight + 1e-4f);
        EXPECT_LE(std::fabs(s.x), size * RichText::kShakeAmplitude);
        EXPECT_LE(std::fabs(s.y), size * RichText::kShakeAmplitude);
        // Compared exactly, without a tolerance: the offset may depend on its arguments alone, so
        // asking again between frames must not advance anything.
        EXPECT_EQ(b, RichText::AnimationOffset(bounce, 2, t, size)) << "same input, same offset";
        EXPECT_EQ(s, RichText::AnimationOffset(shake, 2, t, size));
        bounceOverTime.push_back(b);
        shakeOverTime.push_back(s);
    }
    // Counts different offsets by exact comparison. An animation that stood still would give 1,
    // and one that flipped between two places would give 2.
    auto distinct = [](std::vector<Vec2> v) {
        std::vector<Vec2> seen;
        for (Vec2 p : v)
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        return seen.size();
    };
    EXPECT_GT(distinct(bounceOverTime), 30u) << "the bounce moves";
    EXPECT_GT(distinct(shakeOverTime), 30u) << "the shake moves";
    // Neighbouring characters are out of step, so the text waves rather than jumps as one.
    EXPECT_NE(RichText::AnimationOffset(bounce, 0, 0.3, size),
              RichText::AnimationOffset(bounce, 1, 0.3, size));
    EXPECT_NE(RichText::AnimationOffset(shake, 0, 0.3, size), RichText::AnimationOffset(shake, 1, 0.3, size));
}

TEST(Label, ReparsesOnlyWhenTheTextOrModeChanges) {
    Label label("<bounce>{0}</bounce>");
    // The tags vanish from the plain text, but the {0} placeholder is not markup and must come
    // through for later formatting.
    EXPECT_EQ(label.PlainText(), "{0}");
    EXPECT_TRUE(label.IsAnimated());
    label.SetText("Lvl <color=yellow>2</color>");
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_FALSE(label.IsAnimated());
    // The mode is changed by plain assignment, with no SetText after it, so the next read has to
    // notice that the runs were parsed in the other mode.
    label.richText = false;
    EXPECT_EQ(label.PlainText(), "Lvl <color=yellow>2</color>") << "shown as written";
    label.SetText("");
    EXPECT_TRUE(label.Runs().empty());
}

}  // namespace
}  // namespace qm
