/*
 * Decodes and checks UTF-8 through one function, SequenceAt, so decoding, validation and repair
 * agree on what is broken. ValidPrefix finds the first bad byte, and AppendRepaired alternates
 * between copying valid runs and replacing the invalid part that follows. Positions passed to
 * SequenceAt and Next must lie inside the text, since the lead byte is read unchecked.
 */
#include "engine/Utf8.h"

#include <cstdint>
#include <cstring>

namespace qm {

size_t Utf8::SequenceAt(std::string_view s, size_t i, char32_t& cp, size_t& invalid) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[i + k]); };
    const uint8_t lead = b(0);
    invalid = 1;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t need;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3, cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;  // overlong
        if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4, cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;  // overlong
        if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;  // a continuation byte, an overlong lead or no lead at all
    }
    const size_t left = s.size() - i;
    for (size_t k = 1; k < need; ++k) {
        // A sequence cut off by the end of the text is one invalid part: a final E2 82 returns 0
        // with invalid at 2.
        if (k >= left) return 0;
        const uint8_t c = b(k);
        const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
        if (!ok) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
        invalid = k + 1;
    }
    return need;
}

char32_t Utf8::Next(std::string_view text, size_t& pos) {
    char32_t cp = 0;
    size_t invalid = 1;
    const size_t len = SequenceAt(text, pos, cp, invalid);
    // Moves at least one byte even on bad input, so a loop over Next ends.
    pos += len != 0 ? len : invalid;
    return len != 0 ? cp : kReplacement;
}

size_t Utf8::ValidPrefix(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // Eight ASCII bytes at a time: most save texts are identifiers.
        if (n - i >= 8) {
            uint64_t chunk;
            std::memcpy(&chunk, text.data() + i, 8);
            // ASCII bytes have the top bit clear, so one mask tests all eight whatever the byte
            // order.
            if ((chunk & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        size_t invalid;
        const size_t len = SequenceAt(text, i, cp, invalid);
        if (len == 0) return i;
        i += len;
    }
    return n;
}

void Utf8::AppendRepaired(std::string& out, std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t valid = ValidPrefix(text.substr(i));
        out.append(text.substr(i, valid));
        i += valid;
        if (i == text.size()) break;
        char32_t cp;
        size_t invalid;
        // ValidPrefix stopped short of the end, so this call fails again; it is made for the
        // length in invalid.
        SequenceAt(text, i, cp, invalid);
        out.append("\xEF\xBF\xBD");
        i += invalid;
    }
}

}  // namespace qm
