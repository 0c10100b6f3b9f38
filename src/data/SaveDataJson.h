#pragma once
// SaveData as JSON, the form `qm-tool save dump` prints and `qm-tool save write` reads: one object
// whose keys are the field names in declaration order; ints as integers; floats as the shortest text
// that reads back to the same 32-bit float (lastCalced: the same for a double); "NaN", "Infinity" and
// "-Infinity" as strings; bools; strings or null; a date-time as {"ticks": N, "kind": K}; lists as
// arrays or null; records as objects.
//
// The exact form writes every float and double as the unsigned integer of its bits instead, for
// comparing with tools whose float text cannot be trusted (NaN payloads survive it too).

#include "data/SaveData.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

class SaveDataJson {
public:
    enum class Numbers { Text, Exact };

    /// indent < 0 writes one line.
    static std::string Write(const SaveData& data, Numbers numbers = Numbers::Text, int indent = 2);

    /// Reads a document of the same form. Keys may come in any order; a missing key leaves the
    /// field's default, an unknown key is an error. Throws std::runtime_error naming the JSON path.
    static SaveData Read(std::string_view json, Numbers numbers = Numbers::Text);
};

}  // namespace qm
