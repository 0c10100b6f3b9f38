#pragma once
// UTF-8 for every reader of text: the save file, configuration and tool documents, drawn labels and
// quoted log lines. One rule for bad bytes everywhere: a broken sequence counts as one invalid part
// per maximal prefix that could have begun a valid sequence (at least one byte), the way the
// platform's decoder mends text; each such part becomes one U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    /// Length of the well-formed sequence at `pos` with its code point in `cp`, or 0 when the bytes
    /// there are not one; `invalid` then receives the length of the invalid part (at least 1).
    static size_t SequenceAt(std::string_view text, size_t pos, char32_t& cp, size_t& invalid);
    /// Decodes the code point at `pos` and moves `pos` past it; an invalid part gives kReplacement.
    static char32_t Next(std::string_view text, size_t& pos);
    /// Length of the valid prefix of `text` (its size when all of it is valid).
    static size_t ValidPrefix(std::string_view text);
    static bool IsValid(std::string_view text) { return ValidPrefix(text) == text.size(); }
    /// Appends `text` to `out` with every invalid part replaced by U+FFFD.
    static void AppendRepaired(std::string& out, std::string_view text);
};

}  // namespace qm
