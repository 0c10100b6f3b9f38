#pragma once
// Encoder for MS-NRBF records: appends the records of a stream to a byte buffer. It knows the record
// layouts, not what they mean; SaveCodec decides which records to write and in what order.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/NrbfReader.h"

namespace qm {

class NrbfWriter {
public:
    using BinaryType = NrbfReader::BinaryType;
    using PrimitiveType = NrbfReader::PrimitiveType;

    /// One member of a class layout. `className` and `libraryId` are for Class and SystemClass members.
    struct MemberSpec {
        std::string_view name;
        BinaryType type;
        PrimitiveType primitive = PrimitiveType::None;
        std::string_view className = {};
        int32_t libraryId = 0;
    };

    explicit NrbfWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Header(int32_t rootId);
    void Library(int32_t id, std::string_view name);
    /// A class with member names and types; libraryId 0 writes the system-class form.
    void ClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const MemberSpec> members,
                                  int32_t libraryId);
    void ClassWithId(int32_t id, int32_t metadataId);
    void String(int32_t id, std::string_view text);
    void Reference(int32_t id);
    void Null();
    /// `count` consecutive null elements of an object or string array, in the shortest form.
    void Nulls(uint32_t count);
    void ArrayOfInt32(int32_t id, std::span<const int> values);
    void ArrayOfStrings(int32_t id, int32_t length);  // the elements follow
    void ArrayOfClass(int32_t id, int32_t length, std::string_view className, int32_t libraryId);  // elements follow
    void End();

    // Raw member values of the primitive types.
    void Byte(uint8_t v) { out_.push_back(v); }
    void Int32(int32_t v) { Raw(&v, 4); }
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    void LengthPrefixed(std::string_view text);

    std::vector<uint8_t>& Buffer() { return out_; }

private:
    std::vector<uint8_t>& out_;
};

}  // namespace qm
