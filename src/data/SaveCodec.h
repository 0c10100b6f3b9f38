#pragma once
// The save file "qm.dat": SaveData to and from an MS-NRBF stream that the platform's binary formatter
// reads and writes for the same classes.
//
// Reading identifies records by class name and binds members to fields by position and type, with
// the member names as the check: a member whose name differs from the field at its position is
// looked up by name instead, a member no field knows is skipped, and a field that no member fills
// keeps its default (a missing list stays empty, a missing string null). A member bound to a field
// must carry that field's type. See docs/save-format.md for the whole contract.

#include "data/SaveData.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qm {

class SaveCodec {
public:
    /// Throws SaveFormatError when the bytes are not a stream of this record graph.
    static SaveData Decode(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> Encode(const SaveData& data);
    /// The same into `out`, reusing its memory: the game saves on every change of currency.
    static void Encode(const SaveData& data, std::vector<uint8_t>& out);

    /// The library the game records belong to, as every new file names it.
    static constexpr std::string_view kLibraryName =
        "QuarantineMerge, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    /// The platform library of the generic lists and of their int and string type arguments.
    static constexpr std::string_view kPlatformLibraryName =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    /// Budgets of one decode beyond which a file is refused: list elements made, and bytes of text
    /// copied (a string may be referenced many times but is copied into each field).
    static size_t ElementBudget(size_t inputSize) { return inputSize + 65536; }
    static size_t TextBudget(size_t inputSize) { return 64 * inputSize + (size_t{1} << 20); }
};

}  // namespace qm
