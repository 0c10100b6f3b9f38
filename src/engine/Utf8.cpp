#include "data/Utf8.h"

#include <cstdint>
#include <cstring>

namespace qm {
namespace {

// Length of the valid sequence starting at s[i], or 0 when it is invalid. `partial` receives how many
// bytes form the longest invalid prefix that could have started a valid sequence (at least 1).
size_t SequenceAt(std::string_view s, size_t i, size_t& partial) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[i + k]); };
    const uint8_t lead = b(0);
    partial = 1;
    size_t need;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0) lo = 0xA0;  // overlong
        if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0) lo = 0x90;  // overlong
        if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    const size_t left = s.size() - i;
    for (size_t k = 1; k < need; ++k) {
        if (k >= left) return 0;
        const uint8_t c = b(k);
        const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
        if (!ok) return 0;
        partial = k + 1;
    }
    return need;
}

}  // namespace

size_t Utf8::ValidPrefix(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // Eight ASCII bytes at a time: most save texts are identifiers.
        if (n - i >= 8) {
            uint64_t chunk;
            std::memcpy(&chunk, text.data() + i, 8);
            if ((chunk & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t partial;
        const size_t len = SequenceAt(text, i, partial);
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
        size_t partial;
        SequenceAt(text, i, partial);
        out.append("\xEF\xBF\xBD");
        i += partial;
    }
}

}  // namespace qm
