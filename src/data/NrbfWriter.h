#pragma once
// Encoder for MS-NRBF records: appends the records of a stream to a byte buffer. It knows the record
// layouts, not what they mean; SaveCodec decides which records to write and in what order.

#include "data/NrbfReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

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

    /// Appends to `out`; the bytes are all there once Finish() has been called (or the writer is gone).
    explicit NrbfWriter(std::vector<uint8_t>& out) : out_(out), size_(out.size()) {}
    ~NrbfWriter() { Finish(); }
    NrbfWriter(const NrbfWriter&) = delete;
    NrbfWriter& operator=(const NrbfWriter&) = delete;
    void Finish() { out_.resize(size_); }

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
    void ArrayOfClass(int32_t id, int32_t length, std::string_view className,
                      int32_t libraryId);  // elements follow
    void End();

    // Raw member values of the primitive types.
    void Byte(uint8_t v) { *Grow(1) = v; }
    void Int32(int32_t v) { std::memcpy(Grow(4), &v, 4); }
    void Raw(const void* p, size_t n) {
        if (n > 0) std::memcpy(Grow(n), p, n);
    }
    void LengthPrefixed(std::string_view text);

private:
    // Room for n more bytes; the buffer is kept larger than the stream and cut to size at the end.
    uint8_t* Grow(size_t n) {
        if (out_.size() - size_ < n) [[unlikely]]
            GrowBuffer(n);
        uint8_t* p = out_.data() + size_;
        size_ += n;
        return p;
    }

    void GrowBuffer(size_t n) {
        const size_t want = std::max(out_.size() * 2, size_ + n + 4096);
        // Within the reserved memory, zero only about what the stream is going to use.
        out_.resize(want <= out_.capacity() ? want : std::max(want, out_.capacity() * 2));
    }

    std::vector<uint8_t>& out_;
    size_t size_;
};

}  // namespace qm
