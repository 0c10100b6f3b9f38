#pragma once
// Reads UTF-8 text code point by code point. Malformed bytes come out as U+FFFD, one per byte, so
// a broken translation shows a visible mark instead of stopping the label.

#include <cstdint>
#include <string_view>

namespace qm {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    /// Decodes the code point at `pos` and moves `pos` past it.
    static char32_t Next(std::string_view text, size_t& pos);
};

}  // namespace qm
