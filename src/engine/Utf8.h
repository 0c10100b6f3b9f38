#pragma once
// UTF-8 checks for text read from files: the save file and the tools' JSON hold UTF-8, and a broken
// sequence is mended the way the platform's decoder does it (one U+FFFD per maximal invalid part).

#include <string>
#include <string_view>

namespace qm {

class Utf8 {
public:
    /// Length of the valid prefix of `text` (its size when all of it is valid).
    static size_t ValidPrefix(std::string_view text);
    static bool IsValid(std::string_view text) { return ValidPrefix(text) == text.size(); }
    /// Appends `text` to `out` with every invalid sequence replaced by U+FFFD.
    static void AppendRepaired(std::string& out, std::string_view text);
};

}  // namespace qm
