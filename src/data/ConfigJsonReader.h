#pragma once
// Reads a configuration text into a JSON tree in document order. Two choices differ from
// nlohmann's own DOM parser:
// - a number with a fraction or exponent is rounded once, from its text, to a 32-bit float
//   (going through double first could round twice and land on the neighbouring float);
// - an object keeps every member, duplicates included, in document order; lookups by name then
//   find the first one.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace qm {

class ConfigJsonReader {
public:
    struct Result {
        std::optional<nlohmann::ordered_json> document;  // none when the text is not JSON
        std::string error;                               // the reader's message then
    };

    static Result Read(std::string_view text);

    /// The 32-bit float nearest to the number text `literal`; `fallback` (the reader's double) when
    /// the text lies outside the float range, which rounds to infinity or to a tiny value as usual.
    static float FloatFromLiteral(std::string_view literal, double fallback);
};

}  // namespace qm
