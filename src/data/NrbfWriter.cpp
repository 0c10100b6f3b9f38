/*
 * Appends each stream record as a kind byte followed by its fields in a fixed order, with strings
 * carrying a variable-length size prefix. Every write goes through Grow, which advances the shared
 * end position, so the order of calls is the order of the stream. Class and array methods write
 * only the head, except the int array; the caller must follow with exactly the values that head
 * announces.
 */
#include "data/NrbfWriter.h"

namespace qm {
namespace {
enum : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleString = 17,
};
}  // namespace

void NrbfWriter::Header(int32_t rootId) {
    Byte(kHeader);
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
}

void NrbfWriter::Library(int32_t id, std::string_view name) {
    Byte(kBinaryLibrary);
    Int32(id);
    LengthPrefixed(name);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t id, std::string_view name,
                                          std::span<const MemberSpec> members, int32_t libraryId) {
    // The kind byte tells a reader whether a library id ends the record, so this test and the one
    // at the end must agree.
    Byte(libraryId != 0 ? kClassWithMembersAndTypes : kSystemClassWithMembersAndTypes);
    Int32(id);
    LengthPrefixed(name);
    Int32(static_cast<int32_t>(members.size()));
    // The layout goes column by column: all names, then all type bytes, then the extra details. An
    // Int32 member followed by a String member gives type bytes 0, 1 and then a single detail
    // byte, 8.
    for (const auto& m : members) LengthPrefixed(m.name);
    for (const auto& m : members) Byte(static_cast<uint8_t>(m.type));
    for (const auto& m : members) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(m.primitive));
                break;
            case BinaryType::SystemClass:
                LengthPrefixed(m.className);
                break;
            case BinaryType::Class:
                LengthPrefixed(m.className);
                Int32(m.libraryId);
                break;
            default:
                break;
        }
    }
    if (libraryId != 0) Int32(libraryId);
}

void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
    uint8_t* p = Grow(9);
    p[0] = kClassWithId;
    std::memcpy(p + 1, &id, 4);
    std::memcpy(p + 5, &metadataId, 4);
}

void NrbfWriter::String(int32_t id, std::string_view text) {
    uint8_t* p = Grow(5);
    p[0] = kBinaryObjectString;
    std::memcpy(p + 1, &id, 4);
    // The prefix may make the buffer grow and move, so p must be filled before this call and not
    // used after it.
    LengthPrefixed(text);
}

void NrbfWriter::Reference(int32_t id) {
    uint8_t* p = Grow(5);
    p[0] = kMemberReference;
    std::memcpy(p + 1, &id, 4);
}

void NrbfWriter::Null() { Byte(kObjectNull); }

// Writes 1 byte for one null, 2 bytes for 2 to 255 and 5 bytes from 256 up. A run counts as that
// many elements towards the array's length.
void NrbfWriter::Nulls(uint32_t count) {
    if (count == 0) return;
    if (count == 1) {
        Byte(kObjectNull);
    } else if (count < 256) {
        Byte(kObjectNullMultiple256);
        Byte(static_cast<uint8_t>(count));
    } else {
        Byte(kObjectNullMultiple);
        Int32(static_cast<int32_t>(count));
    }
}

void NrbfWriter::ArrayOfInt32(int32_t id, std::span<const int> values) {
    Byte(kArraySinglePrimitive);
    Int32(id);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    // The elements are copied as one block, which relies on int being 4 bytes wide.
    Raw(values.data(), values.size() * sizeof(int));
}

void NrbfWriter::ArrayOfStrings(int32_t id, int32_t length) {
    Byte(kArraySingleString);
    Int32(id);
    Int32(length);
}

void NrbfWriter::ArrayOfClass(int32_t id, int32_t length, std::string_view className, int32_t libraryId) {
    Byte(kBinaryArray);
    Int32(id);
    Byte(0);   // single-dimensional
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<uint8_t>(BinaryType::Class));
    LengthPrefixed(className);
    Int32(libraryId);
}

void NrbfWriter::End() { Byte(kMessageEnd); }

void NrbfWriter::LengthPrefixed(std::string_view text) {
    auto n = static_cast<uint32_t>(text.size());
    uint8_t* p = Grow(5 + text.size());  // the longest prefix; the unused bytes are given back
    size_t k = 0;
    // Seven bits go out per byte, lowest first, with the high bit set while more follow: 300
    // becomes 0xAC 0x02.
    while (n >= 0x80) {
        p[k++] = static_cast<uint8_t>(n | 0x80);
        n >>= 7;
    }
    p[k++] = static_cast<uint8_t>(n);
    std::memcpy(p + k, text.data(), text.size());
    // For 300, k is 2, so 3 bytes are returned and the next record starts right after the text.
    size_ -= 5 - k;
}

}  // namespace qm
