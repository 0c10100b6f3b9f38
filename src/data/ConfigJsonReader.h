#pragma once
// Reads a configuration text into a JSON tree in document order. Two choices differ from
// nlohmann's own DOM parser:
// - a number with a fraction or exponent is rounded once, from its text, to a 32-bit float
//   (going through double first could round twice and land on the neighbouring float);
// - an object keeps every member, duplicates included, in document order; lookups by name then
//   find the first one.
// It also refuses what a downloaded document could use to break every later start: nesting deeper
// than kMaxDepth (the tree's copies and comparisons recurse) and a number beyond the 32-bit float
// range (it would become infinity). The error then names the place, e.g. `game_data.settings.x`.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class ConfigJsonReader {
public:
    /// Arrays and objects nested deeper than this are refused; the shipped document needs 5.
    static constexpr std::size_t kMaxDepth = 64;

    struct Result {
        std::optional<nlohmann::ordered_json> document;  // none when the text is not JSON
        std::string error;                               // the reader's message then
    };

    static Result Read(std::string_view text);

    /// The 32-bit float nearest to the number text `literal`; `fallback` (the reader's double) when
    /// the text cannot be read that way. None when the number lies beyond the float range (a value
    /// too small for a float rounds to it as usual).
    static std::optional<float> FloatFromLiteral(std::string_view literal, double fallback);
};

}  // namespace qm
