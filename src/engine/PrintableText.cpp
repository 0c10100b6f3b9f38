/*
 * Walks the input one character at a time and copies or escapes it. ASCII is handled directly;
 * other bytes are decoded by Sequence and then judged by Printable, and whatever either turns down
 * is written byte by byte through AppendHex.
 */
#include "engine/PrintableText.h"

#include <algorithm>
#include <cstdint>

namespace qm {
namespace {

/// Length of the UTF-8 sequence starting at text[i] and its code point; 0 when it is not valid.
std::size_t Sequence(std::string_view text, std::size_t i, char32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = b(0);
    std::size_t n = 0;
    char32_t min = 0;
    // C0 and C1 could only begin overlong two-byte forms, and F5 upwards would pass U+10FFFF, so
    // neither is accepted as a lead byte. min is the smallest code point that needs n bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past Unicode's end. The bytes E0 80 AF decode
    // to 0x2F, below the three-byte minimum 0x800, so they do not pass as a slash.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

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
    out.reserve(std::min(text.size(), maxChars) + 8);
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size() && chars < maxChars) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Counts input characters, not output: U+202E counts once but is written as \xE2\x80\xAE,
        // twelve characters.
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
        const std::size_t n = Sequence(text, i, cp);
        if (n == 0) {
            // Only the one bad byte is consumed, so a valid character right after it is still
            // recognised.
            AppendHex(out, c);
            ++i;
        } else if (!Printable(cp)) {
            for (std::size_t k = 0; k < n; ++k) AppendHex(out, static_cast<unsigned char>(text[i + k]));
            i += n;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    // i falls short of the end only when the limit stopped the loop, so text that fits exactly
    // gets no suffix.
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

}  // namespace qm
