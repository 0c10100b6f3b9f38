/*
 * Walks the input one character at a time and either copies it or writes an escape. ASCII is
 * decided inline; other bytes go through the UTF-8 decoder and then Printable.
 */
#include "engine/PrintableText.h"

#include <algorithm>
#include <cstdint>

#include "engine/Utf8.h"

namespace qm {
namespace {

// Sees only decoded code points from 0x80 up, since the caller handles ASCII controls itself.
bool Printable(char32_t cp) {
    if (cp >= 0x80 && cp <= 0x9F) return false;                      // C1 controls
    if (cp == 0x2028 || cp == 0x2029) return false;                  // line and paragraph separators
    if ((cp >= 0x200E && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
        (cp >= 0x2066 && cp <= 0x2069) || cp == 0x061C)
        return false;  // direction marks and overrides
    return cp != 0xFEFF;
}

void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxChars) {
    std::string out;
    // Bounded by maxChars so that a huge input does not reserve its full size; escapes may still
    // grow the string.
    out.reserve(std::min(text.size(), maxChars) + 8);
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size() && chars < maxChars) {
        // Where char is signed, bytes from 0x80 would otherwise be negative and pass as ASCII.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        ++chars;
        if (c < 0x80) {
            if (c == '\\') out += "\\\\";
            else if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else if (c == '\t') out += "\\t";
            else if (c < 0x20 || c == 0x7F) AppendHex(out, c);
            else out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t invalid = 1;
        const std::size_t n = Utf8::SequenceAt(text, i, cp, invalid);
        // An invalid byte is skipped alone, so decoding resumes at the very next byte.
        if (n == 0) {
            AppendHex(out, c);
            ++i;
        } else if (!Printable(cp)) {
            // U+202E, for example, becomes \xE2\x80\xAE but counts as one character.
            for (std::size_t k = 0; k < n; ++k) AppendHex(out, static_cast<unsigned char>(text[i + k]));
            i += n;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    // Input of exactly maxChars characters is consumed whole and gets no suffix.
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

}  // namespace qm
