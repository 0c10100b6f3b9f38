// One rule for bad bytes, whoever reads the text: the save and configuration readers mend it, the
// painter decodes it, and both agree on where each invalid part begins and ends.

#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"

namespace qm {
namespace {

// Next moves the position forward itself, so the loop has no step of its own. It must use up at
// least one byte per call, even for a bad one, or this would never end.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t pos = 0; pos < text.size();) out.push_back(Utf8::Next(text, pos));
    return out;
}

// Each invalid part becomes one replacement, and a part is the longest start of a sequence that
// could still have become valid. E4 BD cut short is one part. In ED A0 80 the A0 may not follow
// ED, so each of the three bytes stands alone.
TEST(Utf8, DecodesMendsAndMeasuresAlikeWithOneReplacementPerInvalidPart) {
    struct Case {
        const char* what;
        std::string input;
        std::u32string decoded;
        // Counted in bytes, not characters: three Cyrillic letters give 6.
        size_t validPrefix;
    };
    const char32_t R = Utf8::kReplacement;
    // Some literals are split, as in "a\xFF" "b", because a hex escape takes in every hex digit
    // that follows and would swallow the letter.
    const Case cases[] = {
        {"ASCII", "Wall HP", U"Wall HP", 7},
        {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"\u041F\u0440\u0438", 6},
        {"Chinese", "\xE4\xBD\xA0\xE5\xA5\xBD", U"\u4F60\u597D", 6},
        {"four bytes", "\xF0\x9F\x92\xB0", U"\U0001F4B0", 4},
        {"the highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", 4},
        {"an invalid lead byte", "a\xFF" "b", {U'a', R, U'b'}, 1},
        {"a lone continuation byte", "\x80" "a", {R, U'a'}, 0},
        {"cut short at the end: one part", "ab\xE4\xBD", {U'a', U'b', R}, 2},
        {"cut short before ASCII", "\xE4\xBD" "A", {R, U'A'}, 0},
        {"a continuation missing", "\xE4" "A", {R, U'A'}, 0},
        {"two leads in a row", "\xC3\xC3\xA9", {R, U'\u00E9'}, 0},
        {"an overlong '/'", "\xC0\xAF", {R, R}, 0},
        {"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}, 0},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, 0},
        {"mended inside a save text", "ab\xC3(\xFF" "c", {U'a', U'b', R, U'(', R, U'c'}, 2},
        {"ASCII past eight bytes, then broken", "identifier_\xFF", U"identifier_\uFFFD", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.input), c.decoded);
        EXPECT_EQ(Utf8::ValidPrefix(c.input), c.validPrefix);
        EXPECT_EQ(Utf8::IsValid(c.input), c.validPrefix == c.input.size());
        // Mending writes exactly what decoding reads.
        std::string mended = "<";
        // The text starts with "<" to show that mending adds to the end and keeps what is already
        // there.
        Utf8::AppendRepaired(mended, c.input);
        std::u32string expected = U"<" + c.decoded;
        EXPECT_EQ(Decode(mended), expected);
        // A replacement is itself valid UTF-8, so mended text can be read again without further
        // change.
        EXPECT_TRUE(Utf8::IsValid(mended));
    }
}

}  // namespace
}  // namespace qm
