/*
 * Turns markup into runs of equally styled text and computes the per-character offsets that
 * animate them. The parser keeps the open colours on a stack and the open bounce and shake tags as
 * depth counters; every character that is not part of a recognised tag is appended under the style
 * these give at that moment. Run positions are counted in code points, so a character index fits
 * AnimationOffset whatever the UTF-8 length of the text.
 */
#include "engine/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace qm {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    std::optional<Color> color;
    bool bounce = false;
    bool shake = false;
    bool operator==(const Style&) const = default;
};

class Parser {
public:
    // Serves one string per Parser: tags left open stay in the stack and counters, and runs_ is
    // moved out at the end. An unclosed tag simply styles the text up to the end.
    std::vector<RichTextRun> Run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                const size_t close = s.find('>', i + 1);
                const size_t reopen = s.find('<', i + 1);
                // "a < b <color=red>": the first '<' is text, the tag starts at the second.
                if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) &&
                    ApplyTag(s.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(s[i]);
            ++i;
        }
        // Numbers the characters across all runs once the text is complete. For
        // "a<bounce>b</bounce>" the runs start at 0 and 1, with one character each.
        int index = 0;
        for (RichTextRun& run : runs_) {
            run.firstChar = index;
            run.charCount = RichText::CodePointCount(run.text);
            index += run.charCount;
        }
        return std::move(runs_);
    }

private:
    // The innermost open colour wins; closing it brings back the one around it.
    Style Current() const {
        return {colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back()), bounce_ > 0,
                shake_ > 0};
    }

    // A run starts only when a character arrives in a new style, so "a<shake></shake>b" stays one
    // run. Going byte by byte cannot split a UTF-8 character between runs, since the style changes
    // only at tags, which begin and end with ASCII.
    void Append(char c) {
        const Style style = Current();
        if (runs_.empty() || Style{runs_.back().color, runs_.back().bounce, runs_.back().shake} != style) {
            RichTextRun run;
            run.color = style.color;
            run.bounce = style.bounce;
            run.shake = style.shake;
            runs_.push_back(std::move(run));
        }
        runs_.back().text.push_back(c);
    }

    // True when the tag is known and used; false keeps it as text.
    bool ApplyTag(std::string_view tag) {
        // A closing tag with nothing open is still consumed, so it does not show up in the text.
        if (EqualsNoCase(tag, "/color")) {
            if (!colors_.empty()) colors_.pop_back();
            return true;
        }
        if (StartsWithNoCase(tag, "color=")) {
            // One matching pair of quotes is removed. The size check keeps a lone quote from
            // counting as both its opening and closing mark.
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            const std::optional<Color> color = RichText::ParseColor(value);
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        // Depths rather than flags let tags nest: in "<shake><shake>a</shake>b" the b still
        // shakes. The depth stops at 0, so a stray closing tag cannot cancel a later opening one.
        for (auto [name, depth] : {std::pair{"bounce", &bounce_}, std::pair{"shake", &shake_}}) {
            if (EqualsNoCase(tag, name)) {
                ++*depth;
                return true;
            }
            if (tag.size() > 1 && tag[0] == '/' && EqualsNoCase(tag.substr(1), name)) {
                *depth = std::max(*depth - 1, 0);
                return true;
            }
        }
        return false;
    }

    std::vector<RichTextRun> runs_;
    std::vector<Color> colors_;
    int bounce_ = 0;
    int shake_ = 0;
};

// A well-mixed hash of two integers (splitmix64 finaliser), for jitter that needs no state.
uint64_t Mix(uint64_t a, uint64_t b) {
    // Without the added constant, a = 0 and b = 0 would give 0, since zero passes unchanged
    // through the shifts and multiplications below.
    uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly. Divided by 2^23 they lie in [0, 2), so the result lies in
// [-1, 1).
float SignedUnit(uint64_t bits) {
    return static_cast<float>(bits >> 40) / static_cast<float>(1 << 23) - 1.0f;
}

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view markup) { return Parser{}.Run(markup); }

std::string RichText::Bouncing(std::string_view text) { return "<bounce>" + std::string(text) + "</bounce>"; }

std::string RichText::Shaking(std::string_view text) { return "<shake>" + std::string(text) + "</shake>"; }

std::string RichText::PlainText(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& run : runs) out += run.text;
    return out;
}

// Tries the names first, ignoring case, then # with 3, 4, 6 or 8 hex digits. Anything else gives
// no colour, which makes the parser keep the tag as text.
std::optional<Color> RichText::ParseColor(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, Color>, 8> kNamed{{
        {"black", Color::Rgb(0, 0, 0)},
        {"blue", Color::Rgb(0, 0, 255)},
        {"green", Color::Rgb(0, 255, 0)},
        {"orange", Color::Rgb(255, 128, 0)},
        {"purple", Color::Rgb(160, 32, 240)},
        {"red", Color::Rgb(255, 0, 0)},
        {"white", Color::Rgb(255, 255, 255)},
        {"yellow", Color::Rgb(255, 255, 0)},
    }};
    for (const auto& [name, color] : kNamed)
        if (EqualsNoCase(value, name)) return color;
    if (value.empty() || value[0] != '#') return std::nullopt;
    const std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so forms without an alpha part are opaque.
    std::array<int, 4> channel{0, 0, 0, 255};
    const bool shortForm = hex.size() <= 4;
    const size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t c = 0; c < count; ++c) {
        int v;
        if (shortForm) {
            const int d = HexDigit(hex[c]);
            if (d < 0) return std::nullopt;
            // Multiplying by 17 repeats the digit, so "#f80" means the same as "#ff8800": 15 gives
            // 255 and 8 gives 136.
            v = d * 17;
        } else {
            const int hi = HexDigit(hex[2 * c]), lo = HexDigit(hex[2 * c + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            v = hi * 16 + lo;
        }
        channel[c] = v;
    }
    return Color::Rgb(channel[0], channel[1], channel[2], channel[3]);
}

// Counts the bytes that are not UTF-8 continuation bytes, so "é", two bytes long, counts as 1. The
// text is not validated.
int RichText::CodePointCount(std::string_view utf8) {
    return static_cast<int>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Depends only on its arguments, so the same character at the same time gets the same offset and
// nothing is stored between frames. With both effects on, the vertical offsets add up.
Vec2 RichText::AnimationOffset(const RichTextRun& run, int charIndex, double time, float fontSize) {
    Vec2 offset{};
    if (run.bounce) {
        // The character index shifts the phase, so the bounce runs through the text as a wave. The
        // absolute sine keeps the movement on one side of the resting line.
        const double phase = time * kBounceSpeed - charIndex * kBounceStagger;
        offset.y += fontSize * kBounceHeight * static_cast<float>(std::fabs(std::sin(phase)));
    }
    if (run.shake) {
        // The jitter holds still within a tick and jumps at the next, so its pace follows
        // kShakeRate and not the frame rate.
        const auto tick = static_cast<int64_t>(std::floor(time * kShakeRate));
        const uint64_t bits = Mix(static_cast<uint64_t>(charIndex), static_cast<uint64_t>(tick));
        const float amplitude = fontSize * kShakeAmplitude;
        offset.x += amplitude * SignedUnit(bits);
        // Mixing once more gives y a value of its own; reusing bits would move characters only
        // along a diagonal.
        offset.y += amplitude * SignedUnit(Mix(bits, 1));
    }
    return offset;
}

}  // namespace qm
