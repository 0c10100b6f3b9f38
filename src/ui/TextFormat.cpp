/*
 * Fills numbered placeholders such as {0} in text patterns and formats numbers for display. Apply
 * and Placeholders share the strict parser Walk and return nothing for a malformed pattern, while
 * Format has its own lenient loop that copies whatever it cannot resolve.
 */
#include "ui/TextFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace qm {

// Hands literal text to emit and each placeholder index to use, from left to right. It returns
// false at the first syntax error or when use refuses an index, by which time earlier pieces have
// already been passed on.
template <typename Emit, typename Use>
bool TextFormat::Walk(std::string_view pattern, Emit emit, Use use) {
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                emit(std::string_view("}"));
                i += 2;
                continue;
            }
            // A closing brace on its own is an error; as literal text it has to be doubled.
            return false;
        }
        if (c != '{') {
            const size_t next = pattern.find_first_of("{}", i);
            const size_t end = next == std::string_view::npos ? pattern.size() : next;
            emit(pattern.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            emit(std::string_view("{"));
            i += 2;
            continue;
        }
        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) return false;
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        if (inside.find('{') != std::string_view::npos) return false;
        // Whatever follows a comma or colon is accepted but ignored: "{0,5:N2}" is index 0.
        const size_t cut = inside.find_first_of(",:");
        const std::string_view number = inside.substr(0, cut);
        // Three digits at most keep the index at 999 or below, so the sum cannot overflow.
        if (number.empty() || number.size() > 3) return false;
        int index = 0;
        for (char d : number) {
            if (!std::isdigit(static_cast<unsigned char>(d))) return false;
            index = index * 10 + (d - '0');
        }
        if (!use(index)) return false;
        i = close + 1;
    }
    return true;
}

std::optional<std::string> TextFormat::Apply(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    const bool ok = Walk(
        pattern, [&](std::string_view text) { out += text; },
        [&](int index) {
            // One index without an argument fails the whole pattern, and the text built so far is
            // discarded.
            if (index >= static_cast<int>(args.size())) return false;
            out += args[static_cast<size_t>(index)];
            return true;
        });
    if (!ok) return std::nullopt;
    return out;
}

// Each index appears once, in ascending order: "{1} {0} {1}" gives 0 and 1.
std::optional<std::set<int>> TextFormat::Placeholders(std::string_view pattern) {
    std::set<int> used;
    const bool ok = Walk(
        pattern, [](std::string_view) {},
        [&](int index) {
            used.insert(index);
            return true;
        });
    if (!ok) return std::nullopt;
    return used;
}

// Never fails: with one argument "{5}" stays as written, and so does "{0:N2}", because only digits
// may stand between the braces.
std::string TextFormat::Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces are handled first, so "{{0}}" comes out as "{0}" and is not filled in.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            // A placeholder is "{" digits "}"; the index is read with a cap so that a long run of
            // digits cannot overflow.
            size_t j = i + 1;
            size_t index = 0;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
                // Growth stops once the index exceeds the argument count. With two arguments
                // "{345}" stops at 3, which is still out of range, so the text is copied
                // unchanged.
                if (index <= args.size()) index = index * 10 + static_cast<size_t>(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string TextFormat::Number(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    char buffer[32];
    // Seven significant digits hide the float's rounding noise: 0.1f gives "0.1", and 12345678
    // becomes "1.234568E+07" after the change below.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    // The exponent as the platform's general format writes it: "E+07", not "e+07".
    if (const size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string TextFormat::WithoutBackslashes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\\') out += c;
    return out;
}

// Removes trailing spaces only; leading and inner ones stay.
std::string TextFormat::Inline(std::string_view money) {
    while (!money.empty() && money.back() == ' ') money.remove_suffix(1);
    return std::string(money);
}

}  // namespace qm
