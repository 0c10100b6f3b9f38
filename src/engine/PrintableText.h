#pragma once
// Text from files and scripts quoted in messages and log lines: cut to a length a terminal can show
// and with every byte that is not printable text escaped, so that hostile content can neither flood
// the output nor drive the terminal (control sequences, bidirectional overrides, broken UTF-8).

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

/// Messages quote at most this many characters of what they echo.
inline constexpr std::size_t kQuotedTextLimit = 200;

/// `text` with printable UTF-8 characters kept, a backslash doubled, \n \r \t written so and every
/// other control character, invalid byte or format character that changes the writing direction
/// written as \xNN (per byte). Cut after `maxChars` characters of the input, followed by
/// "... (N bytes in all)".
std::string PrintableText(std::string_view text, std::size_t maxChars = kQuotedTextLimit);

}  // namespace qm
