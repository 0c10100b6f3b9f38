/*
 * Parses an MS-NRBF stream, the .NET binary serialization format, into a flat Graph whose objects,
 * values, classes and members lie in shared vectors and name each other by index. Parser::Run
 * reads the header and the top-level records; ReadObject dispatches on the record type, and
 * records nested inside others come back to it through ReadValue. References are kept as ids while
 * reading, and Finish turns them into object indexes once all objects are known. Valid strings and
 * primitive arrays are kept as offsets into the input, so users of the graph need those bytes too.
 * Malformed input throws SaveFormatError with a byte offset.
 */
#include "data/NrbfReader.h"

#include "data/SaveFormatError.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

namespace qm {
namespace {

// I32 and Load copy stream bytes straight into native integers without swapping. On a big-endian
// machine a stored 1 would read as 16777216.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian; so is every target");

using PrimitiveType = NrbfReader::PrimitiveType;
using BinaryType = NrbfReader::BinaryType;
using ValueKind = NrbfReader::ValueKind;
using ObjectKind = NrbfReader::ObjectKind;
using Value = NrbfReader::Value;
using Object = NrbfReader::Object;
using Graph = NrbfReader::Graph;

// The numbers are the type bytes found in the stream, so they are fixed by the format and must not
// be renumbered.
enum RecordType : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

// Types 0 to 17 have no gaps, hence the range test. The answer only selects the error wording in
// FailRecord; it does not mean that the parser accepts the record.
bool IsKnownRecord(uint8_t t) { return t <= kArraySingleString || t == kMethodCall || t == kMethodReturn; }

// Size of a primitive in the stream; 0 for the variable-length ones (Char, Decimal), -1 for the type
// codes that never stand for a value (Null, String, the unused 4, anything unknown).
constexpr int8_t kPrimitiveSizes[19] = {
    -1,  // 0: none
    1,   // Boolean
    1,   // Byte
    0,   // Char: UTF-8, 1 to 4 bytes
    -1,  // 4: unused
    0,   // Decimal: length-prefixed text
    8,   // Double
    2,   // Int16
    4,   // Int32
    8,   // Int64
    1,   // SByte
    4,   // Single
    8,   // TimeSpan
    8,   // DateTime
    2,   // UInt16
    4,   // UInt32
    8,   // UInt64
    -1,  // Null
    -1,  // String
};

// The table's elements are one byte each, so sizeof equals its length of 19. Codes beyond it give
// -1, which lets callers pass an unchecked byte from the stream.
int PrimitiveSize(PrimitiveType p) {
    const auto i = static_cast<uint8_t>(p);
    return i < sizeof kPrimitiveSizes ? kPrimitiveSizes[i] : -1;
}

// Ids of the classes and libraries defined so far. Streams define a handful, searched in a short
// list; a stream that defines many gets a hash table instead, so lookups never turn quadratic.
class IdIndex {
public:
    // Marks "not found", so it must not be stored as a value. Class indexes and the 0 used for
    // libraries stay clear of it.
    static constexpr uint32_t kNone = UINT32_MAX;

    // Works on a vector owned by the graph: clearing it keeps its capacity, so reading into the
    // same graph again can do without a new allocation.
    explicit IdIndex(std::vector<std::pair<int32_t, uint32_t>>& list) : list_(list) { list_.clear(); }

    uint32_t Find(int32_t id) const {
        // The test against kNone is needed because lastId_ starts at 0: without it, a first lookup
        // of id 0 would count as a hit. Misses are searched again each time.
        if (id == lastId_ && lastValue_ != kNone) return lastValue_;  // objects of one class come in runs
        const uint32_t value = Search(id);
        lastId_ = id;
        lastValue_ = value;
        return value;
    }
    // Returns false for an id that is already present and leaves the first entry untouched; the
    // callers turn that into a duplicate id error.
    bool Add(int32_t id, uint32_t value) {
        if (Find(id) != kNone) return false;
        // The cache must not claim anything about `id` now: with kNone in it the next Find
        // searches and sees the new entry.
        lastValue_ = kNone;
        if (map_.empty() && list_.size() < 16) {
            list_.emplace_back(id, value);
            return true;
        }
        // Reached with the seventeenth id: the sixteen listed entries are copied over first,
        // because Search looks only in the map once it holds anything.
        if (map_.empty()) map_.insert(list_.begin(), list_.end());
        map_.emplace(id, value);
        return true;
    }

private:
    uint32_t Search(int32_t id) const {
        if (!map_.empty()) {
            const auto it = map_.find(id);
            return it == map_.end() ? kNone : it->second;
        }
        for (const auto& [key, value] : list_)
            if (key == id) return value;
        return kNone;
    }

    // Mutable because Find is const yet updates this one-entry cache. Concurrent Find calls on one
    // index would therefore race.
    mutable int32_t lastId_ = 0;
    mutable uint32_t lastValue_ = kNone;
    // Belongs to the graph given to the Parser, which has to outlive this index.
    std::vector<std::pair<int32_t, uint32_t>>& list_;
    std::unordered_map<int32_t, uint32_t> map_;
};

// Reads the input once from front to back, so an instance serves for a single Run. `pos_` never
// passes `size_`: each advance is preceded by a check of the bytes left, and the unsigned
// subtraction in Left relies on that.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, Graph& graph)
        : data_(bytes.data()),
          size_(bytes.size()),
          g_(graph),
          classById_(graph.classIds),
          libraries_(graph.libraryIds) {
        // Empties what an earlier read left in the graph but keeps the vectors' capacity.
        g_.input = bytes;
        g_.rootId = 0;
        g_.root = 0;
        g_.objects.clear();
        g_.values.clear();
        g_.classes.clear();
        g_.members.clear();
        g_.repaired.clear();
        // Sized by the bytes actually present, never by a count read from them.
        g_.objects.reserve(size_ / 32 + 4);
        // Only a starting size: 3200 bytes of input reserve 3200 / 32 + 4 = 104 objects and 3200 /
        // 5 + 16 = 656 values, and the vectors still grow past that when needed.
        g_.values.reserve(size_ / 5 + 16);
    }

    // Reads the header, then top-level records until the end marker, then resolves references.
    // Bytes after the marker are not looked at; a stream without one fails as truncated when the
    // next type byte is missing.
    void Run() {
        if (size_ == 0) Fail(0, "empty file");
        // Offsets are stored as uint32_t in objects and values, so kMaxInput has to stay below 4
        // GiB. Checking here, before any record is read, covers all of them.
        if (size_ > NrbfReader::kMaxInput)
            Fail(0, "file larger than " + std::to_string(NrbfReader::kMaxInput) + " bytes");
        if (U8("record type") != kHeader) Fail(0, "not an MS-NRBF stream: no serialization header");
        g_.rootId = I32("root id");
        // Read only to move past it; the value is not used.
        I32("header id");
        const size_t versionAt = pos_;
        const int32_t major = I32("major version");
        const int32_t minor = I32("minor version");
        if (major != 1 || minor != 0)
            Fail(versionAt,
                 "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        // Offset 1 is where the root id starts, right after the header's type byte.
        if (g_.rootId == 0) Fail(1, "root id is 0");
        for (;;) {
            // Taken before the type byte is consumed, so error offsets and object offsets point at
            // the start of the record.
            const size_t at = pos_;
            const uint8_t t = U8("record type");
            if (t == kMessageEnd) break;
            switch (t) {
                case kBinaryLibrary:
                    ReadLibrary(at);
                    break;
                case kClassWithId:
                case kSystemClassWithMembers:
                case kClassWithMembers:
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes:
                case kBinaryObjectString:
                case kBinaryArray:
                case kArraySinglePrimitive:
                case kArraySingleObject:
                case kArraySingleString:
                    ReadObject(t, at, 0);
                    break;
                default:
                    // Nulls, references and typed primitives stand for a value of some object or
                    // array, so on their own they are refused here.
                    FailRecord(t, at, "at the top level");
            }
        }
        Finish();
    }

private:
    // Kept out of line so that the throwing code does not weigh on the hot readers. Being
    // noreturn, it lets callers with a result end on it without a return statement.
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(size_t at, std::string reason) {
        throw SaveFormatError(at, std::move(reason));
    }

    [[noreturn, gnu::cold, gnu::noinline]] void FailRecord(uint8_t t, size_t at, const char* where) {
        if (!IsKnownRecord(t)) Fail(at, "unknown record type " + std::to_string(t));
        Fail(at, "record type " + std::to_string(t) + " is not allowed " + where);
    }

    // Compares against the remaining bytes instead of adding `n` to `pos_`, so a huge `n` cannot
    // overflow the sum.
    void Need(size_t n, const char* what) {
        if (size_ - pos_ < n) [[unlikely]]
            Truncated(n, what);
    }
    // Builds the message apart from Need, which keeps the check itself small enough to inline
    // everywhere.
    [[noreturn, gnu::cold, gnu::noinline]] void Truncated(size_t n, const char* what) {
        Fail(pos_, std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                       std::to_string(size_ - pos_) + " left");
    }
    size_t Left() const { return size_ - pos_; }

    uint8_t U8(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }
    int32_t I32(const char* what) {
        Need(4, what);
        int32_t v;
        // A record can start at any byte, so the address may be unaligned; memcpy is valid there,
        // a pointer cast would not be.
        std::memcpy(&v, data_ + pos_, 4);
        pos_ += 4;
        return v;
    }
    // A count that is followed by at least `minBytesEach` bytes per item: checked before use.
    uint32_t Count(const char* what, size_t minBytesEach) {
        const size_t at = pos_;
        const int32_t n = I32(what);
        if (n < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
        // The product is formed in 64 bits and cannot wrap. With `minBytesEach` 1, a count of 1000
        // with 200 bytes left fails; with 0 only negative counts are refused and the caller has to
        // bound the length in another way.
        if (static_cast<uint64_t>(n) * minBytesEach > Left())
            Fail(at, std::string(what) + " " + std::to_string(n) + " exceeds the " + std::to_string(Left()) +
                         " bytes left");
        return static_cast<uint32_t>(n);
    }

    // Length-prefixed string: 7-bit encoded length (at most 5 bytes), then that many bytes.
    std::string_view Lps(const char* what, size_t* start = nullptr) {
        // Names and most texts are shorter than 128 bytes: a one-byte length.
        if (Left() >= 1 && data_[pos_] < 0x80 && data_[pos_] < Left()) [[likely]] {
            // Left still counted the prefix byte in the test above, so "less than" is exact: with
            // 4 bytes left, a prefix of 3 fits and a prefix of 4 does not.
            const size_t len = data_[pos_++];
            if (start) *start = pos_;
            std::string_view s(reinterpret_cast<const char*>(data_ + pos_), len);
            pos_ += len;
            return s;
        }
        const size_t at = pos_;
        uint32_t len = 0;
        // Each byte adds seven bits, lowest first, and its top bit says that another follows. The
        // bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            const uint8_t b = U8(what);
            // The fifth byte may use only its lowest three bits. That caps the length at
            // 2147483647 and, since the continuation bit is refused too, ends the loop here at the
            // latest.
            if (shift == 28 && (b & 0xF8) != 0) Fail(at, std::string("bad length prefix of ") + what);
            len |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Short strings also end up here when they do not fit: a prefix of 10 with 3 bytes left
        // fails the fast test and is reported from this line.
        if (len > Left())
            Fail(at, std::string("length ") + std::to_string(len) + " of " + what + " exceeds the " +
                         std::to_string(Left()) + " bytes left");
        if (start) *start = pos_;
        std::string_view s(reinterpret_cast<const char*>(data_ + pos_), len);
        pos_ += len;
        return s;
    }

    // Refuses codes with size -1, so later code can take a size of 0 to mean variable length and a
    // positive one to mean that many bytes.
    PrimitiveType Primitive(const char* what) {
        const size_t at = pos_;
        const auto p = static_cast<PrimitiveType>(U8(what));
        if (PrimitiveSize(p) < 0) Fail(at, "invalid primitive type " + std::to_string(static_cast<int>(p)));
        return p;
    }

    // Reads 1, 2, 4 or 8 bytes already checked to be there.
    uint64_t Load(size_t size) {
        // The result holds the raw bits, zero-extended: an Int32 of -1 comes back as 0xFFFFFFFF
        // and a Single as its bit pattern. Whoever uses the value has to convert it by its
        // primitive type.
        uint64_t bits = 0;
        const uint8_t* p = data_ + pos_;
        switch (size) {
            case 1:
                bits = *p;
                break;
            case 2: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                bits = v;
                break;
            }
            case 4: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                bits = v;
                break;
            }
            default:
                std::memcpy(&bits, p, 8);
                break;
        }
        pos_ += size;
        return bits;
    }

    // Unlike Load, this checks the remaining bytes itself.
    uint64_t PrimitiveValue(PrimitiveType p) {
        const int size = PrimitiveSize(p);
        if (size > 0) [[likely]] {
            Need(static_cast<size_t>(size), "primitive value");
            return Load(static_cast<size_t>(size));
        }
        return VariablePrimitive(p);
    }

    uint64_t VariablePrimitive(PrimitiveType p) {
        if (p == PrimitiveType::Decimal) {
            // Stepping over the text matters even though its content is dropped: the cursor has to
            // land on the next value, which here reads as 0.
            Lps("decimal");  // kept as text by the format; no game field holds one
            return 0;
        }
        // Char: one UTF-8 encoded character.
        const size_t at = pos_;
        const uint8_t lead = U8("char");
        const size_t len = lead < 0x80    ? 1
                           : lead >= 0xF8 ? 0
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC0 ? 2
                                          : 0;
        // Length 0 stands for a byte that cannot start a character: 0x80 to 0xBF, or 0xF8 and
        // above.
        if (len == 0) Fail(at, "invalid UTF-8 char");
        Need(len - 1, "char");
        // The mask strips the length bits of the lead byte. For 0xC3 0xA9 the length is 2, 0xC3 &
        // 0x1F is 3, and (3 << 6) | 0x29 gives 233, the code point of é.
        uint32_t cp = len == 1 ? lead : lead & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (data_[pos_++] & 0x3F);
        return cp;
    }

    // Only the id is remembered, so that CheckLibrary can tell whether a class names a defined
    // library; the name is skipped and the stored 0 has no meaning.
    void ReadLibrary(size_t at) {
        const int32_t id = I32("library id");
        Lps("library name");
        if (!libraries_.Add(id, 0)) Fail(at, "duplicate library id " + std::to_string(id));
    }

    // The library record has to come earlier in the stream than the class or array that names it.
    void CheckLibrary(const char* what) {
        const size_t at = pos_;
        const int32_t id = I32(what);
        if (libraries_.Find(id) == IdIndex::kNone) Fail(at, "unknown library id " + std::to_string(id));
    }

    // Objects are added when they are complete, so a nested object gets a lower index than the one
    // around it, and the root need not be at index 0.
    uint32_t AddObject(Object o) {
        g_.objects.push_back(o);
        return static_cast<uint32_t>(g_.objects.size() - 1);
    }

    // Reads the rest of an object record whose type byte, at offset `at`, is already consumed, and
    // returns the object's index in the graph.
    uint32_t ReadObject(uint8_t t, size_t at, int depth) {
        // Each level of inline nesting is a chain of C++ calls, so this limit keeps a deeply
        // nested stream from exhausting the stack. Top-level records start at depth 0.
        if (depth > NrbfReader::kMaxDepth)
            Fail(at, "records nested more than " + std::to_string(NrbfReader::kMaxDepth) + " deep");
        switch (t) {
            case kClassWithId: {
                const int32_t id = I32("object id");
                const size_t metaAt = pos_;
                const int32_t meta = I32("metadata id");
                // The metadata id is the object id of an earlier object that spelled out the
                // class. Its names and types are reused, so that definition must already have been
                // read.
                const uint32_t classIndex = classById_.Find(meta);
                if (classIndex == IdIndex::kNone)
                    Fail(metaAt, "class of object " + std::to_string(id) + " refers to undefined class id " +
                                     std::to_string(meta));
                return ReadClassValues(id, classIndex, at, depth);
            }
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                return ReadClass(t, at, depth);
            case kBinaryObjectString: {
                const int32_t id = I32("object id");
                size_t start;
                const std::string_view text = Lps("string", &start);
                Object o{ObjectKind::String,
                         PrimitiveType::None,
                         false,
                         id,
                         static_cast<uint32_t>(at),
                         0,
                         static_cast<uint32_t>(start),
                         static_cast<uint32_t>(text.size()),
                         0};
                if (!Utf8::IsValid(text)) {
                    // Begin and count switch from the input to the shared `repaired` buffer, where
                    // the corrected text is appended. Valid text stays an offset and length in the
                    // input, so the flag decides which buffer a reader must use.
                    o.repaired = true;
                    o.begin = static_cast<uint32_t>(g_.repaired.size());
                    Utf8::AppendRepaired(g_.repaired, text);
                    o.count = static_cast<uint32_t>(g_.repaired.size() - o.begin);
                }
                return AddObject(o);
            }
            case kBinaryArray:
                return ReadBinaryArray(at, depth);
            case kArraySinglePrimitive: {
                const int32_t id = I32("object id");
                // The byte size depends on the element type, which follows the length, so
                // ReadPrimitiveElements does the bounds check.
                const uint32_t length = Count("array length", 0);
                const PrimitiveType p = Primitive("array element type");
                return ReadPrimitiveElements(id, at, length, p);
            }
            case kArraySingleObject:
            case kArraySingleString: {
                const int32_t id = I32("object id");
                // The length cannot be held against the bytes left, because one five-byte null run
                // can stand for thousands of elements. Nothing may be allocated from this number
                // alone.
                const uint32_t length = Count("array length", 0);
                return ReadValueElements(id, at, length, depth);
            }
            default:
                FailRecord(t, at, "here");
        }
    }

    // Reads a class definition and then the values of its first object. The order is fixed by the
    // format: id, name, member count, all names, then, for typed records, all type bytes and the
    // extra data of those types, then the library id.
    uint32_t ReadClass(uint8_t t, size_t at, int depth) {
        const int32_t id = I32("object id");
        NrbfReader::ClassInfo info{};
        info.name = Lps("class name");
        // Each member name takes at least its length byte, hence the minimum of 1.
        info.memberCount = Count("member count", 1);
        info.firstMember = static_cast<uint32_t>(g_.members.size());
        // The default type Object and size 0 remain for records without type data, so their
        // members are read as records of their own.
        for (uint32_t i = 0; i < info.memberCount; ++i)
            g_.members.push_back({Lps("member name"), BinaryType::Object, PrimitiveType::None, 0});
        // Taken only after the last push_back, because growth of the vector would move the
        // members.
        NrbfReader::Member* members = g_.members.data() + info.firstMember;
        const bool typed = t == kSystemClassWithMembersAndTypes || t == kClassWithMembersAndTypes;
        if (typed) {
            Need(info.memberCount, "member types");
            for (uint32_t i = 0; i < info.memberCount; ++i) {
                const uint8_t bt = data_[pos_];
                if (bt > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                    Fail(pos_, "invalid member type " + std::to_string(bt));
                members[i].type = static_cast<BinaryType>(bt);
                ++pos_;
            }
            // Needs a second pass: the extra data does not sit beside each type byte but follows
            // after all of them, in member order.
            for (uint32_t i = 0; i < info.memberCount; ++i) {
                switch (members[i].type) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        members[i].primitive = Primitive("member primitive type");
                        // A primitive array member keeps size 0, since its value is a reference or
                        // an array record. ReadClassValues treats any positive size as raw bytes
                        // in place and would misread it.
                        if (members[i].type == BinaryType::Primitive)
                            members[i].size = static_cast<int8_t>(PrimitiveSize(members[i].primitive));
                        break;
                    case BinaryType::SystemClass:
                        Lps("member class name");
                        break;
                    case BinaryType::Class:
                        Lps("member class name");
                        CheckLibrary("member library id");
                        break;
                    default:
                        break;
                }
            }
        }
        // System classes carry no library id; reading one for them would shift all values that
        // follow by four bytes.
        if (t == kClassWithMembers || t == kClassWithMembersAndTypes) CheckLibrary("library id");
        g_.classes.push_back(info);
        const auto classIndex = static_cast<uint32_t>(g_.classes.size() - 1);
        // Registered before the values are read, so a member nested inside this very object can
        // already use the class by id, as in a linked list. Duplicates among the other objects
        // come to light in Finish.
        if (!classById_.Add(id, classIndex)) Fail(at, "duplicate object id " + std::to_string(id));
        return ReadClassValues(id, classIndex, at, depth);
    }

    // The elements of one array, appended to the shared values as they are read. A record nested
    // inline appends values of its own in between; from then on the elements are gathered aside
    // and appended after the nested ones, so that each array's elements stay contiguous.
    class Gather {
    public:
        explicit Gather(std::vector<Value>& values) : values_(values), begin_(values.size()) {}
        // To be taken right before an element is read; Add compares it with the size afterwards to
        // notice values of nested records.
        size_t Mark() const { return values_.size(); }
        bool Contiguous() const { return contiguous_; }
        // With the array starting at 10 and two elements stored, the mark is 12. If the third is
        // an inline object with three members, the size becomes 15: elements 10 and 11 are copied
        // aside and the third joins them there.
        void Add(const Value& v, size_t mark) {
            if (contiguous_ && values_.size() != mark) {
                contiguous_ = false;
                aside_.assign(values_.begin() + static_cast<std::ptrdiff_t>(begin_),
                              values_.begin() + static_cast<std::ptrdiff_t>(mark));
            }
            if (contiguous_) {
                values_.push_back(v);
            } else {
                aside_.push_back(v);
            }
        }
        // First index and count of the object's values.
        std::pair<uint32_t, uint32_t> Finish() {
            if (contiguous_)
                return {static_cast<uint32_t>(begin_), static_cast<uint32_t>(values_.size() - begin_)};
            // Continuing the example, the three elements are appended at 15 and the result is {15,
            // 3}. The early copies at 10 and 11 stay behind, outside the range of the array.
            const auto first = static_cast<uint32_t>(values_.size());
            values_.insert(values_.end(), aside_.begin(), aside_.end());
            return {first, static_cast<uint32_t>(aside_.size())};
        }

    private:
        std::vector<Value>& values_;
        size_t begin_;
        bool contiguous_ = true;
        std::vector<Value> aside_;
    };

    // Member values go straight into their slots; a record nested inline appends its own values
    // after them. This loop carries most of a save file: keep it lean.
    [[gnu::hot, gnu::flatten]] uint32_t ReadClassValues(int32_t id, uint32_t classIndex, size_t at,
                                                        int depth) {
        // A copy, not a reference: a nested class definition may grow the class list and move its
        // entries.
        const NrbfReader::ClassInfo info = g_.classes[classIndex];
        // Must come before the resize. A class defined once can be reused by a short record, so
        // without this check a few bytes could demand room for all its members again.
        if (info.memberCount > Left())  // every value takes at least one byte
            Fail(at, "object of " + std::to_string(info.memberCount) + " members exceeds the " +
                         std::to_string(Left()) + " bytes left");
        const size_t begin = g_.values.size();
        // Claims all slots at once, so the members stay contiguous whatever nested records append
        // behind them.
        g_.values.resize(begin + info.memberCount);
        // Only a record read inline can move the member and value lists; look them up again then.
        const NrbfReader::Member* members = g_.members.data() + info.firstMember;
        Value* slots = g_.values.data() + begin;
        for (uint32_t i = 0; i < info.memberCount; ++i) {
            const NrbfReader::Member& m = members[i];
            const auto offset = static_cast<uint32_t>(pos_);
            // Fixed-size primitives lie in the stream as bare bytes without a record type, and the
            // size stored with the member saves the table lookup.
            if (m.size > 0) {
                Need(static_cast<size_t>(m.size), "primitive value");
                slots[i] = {ValueKind::Primitive, m.primitive, offset, Load(static_cast<size_t>(m.size))};
            } else if (m.type == BinaryType::Primitive) {
                slots[i] = {ValueKind::Primitive, m.primitive, offset, VariablePrimitive(m.primitive)};
            } else {
                // Passing false refuses null runs, so that each member fills exactly one slot.
                const Value v = ReadValue(depth, false);
                members = g_.members.data() + info.firstMember;
                slots = g_.values.data() + begin;
                slots[i] = v;
            }
        }
        return AddObject({ObjectKind::Class, PrimitiveType::None, false, id, static_cast<uint32_t>(at),
                          classIndex, static_cast<uint32_t>(begin), info.memberCount, 0});
    }

    uint32_t ReadBinaryArray(size_t at, int depth) {
        const int32_t id = I32("object id");
        const size_t shapeAt = pos_;
        const uint8_t shape = U8("array shape");
        const int32_t rank = I32("array rank");
        // Single (0) and single with a lower bound (3) are one-dimensional; the rest are not ours.
        if ((shape != 0 && shape != 3) || rank != 1)
            Fail(shapeAt,
                 "unsupported array shape " + std::to_string(shape) + " of rank " + std::to_string(rank));
        const uint32_t length = Count("array length", 0);
        // The lower bound is read and dropped; the elements are stored from the first one on,
        // whatever index it had.
        if (shape == 3) I32("array lower bound");
        const size_t typeAt = pos_;
        const uint8_t bt = U8("array element type");
        PrimitiveType p = PrimitiveType::None;
        switch (static_cast<BinaryType>(bt)) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                // An array of primitive arrays names its inner type here, but its elements are
                // records, which is why only the plain Primitive case takes the raw path below.
                p = Primitive("array primitive type");
                break;
            case BinaryType::SystemClass:
                Lps("array class name");
                break;
            case BinaryType::Class:
                Lps("array class name");
                CheckLibrary("array library id");
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail(typeAt, "invalid array element type " + std::to_string(bt));
        }
        if (static_cast<BinaryType>(bt) == BinaryType::Primitive)
            return ReadPrimitiveElements(id, at, length, p);
        return ReadValueElements(id, at, length, depth);
    }

    // Stores no values: the object only records where the elements start in the input, their type
    // and how many there are.
    uint32_t ReadPrimitiveElements(int32_t id, size_t at, uint32_t length, PrimitiveType p) {
        const size_t begin = pos_;
        const int size = PrimitiveSize(p);
        if (size > 0) {
            // Needs 64 bits: 600 million elements of 8 bytes make 4.8 billion, more than a
            // uint32_t holds.
            const uint64_t bytes = static_cast<uint64_t>(length) * static_cast<uint64_t>(size);
            if (bytes > Left())
                Fail(at, "array of " + std::to_string(length) + " elements needs " + std::to_string(bytes) +
                             " bytes, " + std::to_string(Left()) + " left");
            pos_ += bytes;
        } else {
            // Elements of variable length have to be walked to find the end of the array. An
            // overstated length runs into the end of the input and fails there.
            for (uint32_t i = 0; i < length; ++i) PrimitiveValue(p);  // each consumes at least one byte
        }
        return AddObject({ObjectKind::PrimitiveArray, p, false, id, static_cast<uint32_t>(at), 0,
                          static_cast<uint32_t>(begin), 0, length});
    }

    // `filled` counts array positions, not stored values, as a null run is one value for many
    // positions. A reference, a run of three and another reference give a count of 3 for a length
    // of 5, and a reader has to expand the run.
    [[gnu::hot, gnu::flatten]] uint32_t ReadValueElements(int32_t id, size_t at, uint32_t length, int depth) {
        Gather gather(g_.values);
        uint64_t filled = 0;
        while (filled < length) {
            // Runs of references make up most arrays: take them without the general path.
            if (gather.Contiguous()) {
                // Five bytes are the type byte and the id, so Load needs no check of its own. The
                // values are pushed past the Gather, which is correct only while it is contiguous.
                while (filled < length && Left() >= 5 && data_[pos_] == kMemberReference) {
                    const auto offset = static_cast<uint32_t>(pos_);
                    ++pos_;
                    const auto ref = static_cast<uint32_t>(Load(4));
                    if (ref == 0) Fail(offset, "reference to id 0");
                    g_.values.push_back({ValueKind::Reference, PrimitiveType::None, offset, ref});
                    ++filled;
                }
                // The loop above may have taken the last element; reading on would consume the
                // record after the array.
                if (filled == length) break;
            }
            const size_t mark = gather.Mark();
            const Value v = ReadValue(depth, true);
            if (v.kind == ValueKind::NullRun) {
                // `filled` is still below `length` here, so the subtraction cannot wrap.
                if (v.bits > length - filled)
                    Fail(v.offset, "null run of " + std::to_string(v.bits) +
                                       " passes the end of an array of " + std::to_string(length));
                filled += v.bits;
            } else {
                ++filled;
            }
            gather.Add(v, mark);
        }
        const auto [begin, count] = gather.Finish();
        return AddObject({ObjectKind::ValueArray, PrimitiveType::None, false, id, static_cast<uint32_t>(at),
                          0, begin, count, length});
    }

    // A value written as a record: a member of non-primitive type or an element of an object array.
    [[gnu::always_inline]] Value ReadValue(int depth, bool inArray) {
        // The two records that make up most values, without the general path's cost.
        if (Left() >= 5 && data_[pos_] == kMemberReference) [[likely]] {
            const auto offset = static_cast<uint32_t>(pos_);
            ++pos_;
            // A negative id keeps its bit pattern through the unsigned cast, and Finish casts it
            // back.
            const auto id = static_cast<uint32_t>(Load(4));
            if (id == 0) Fail(offset, "reference to id 0");
            return {ValueKind::Reference, PrimitiveType::None, offset, id};
        }
        if (Left() >= 1 && data_[pos_] == kObjectNull) {
            // The increment consumes the record's only byte after its offset is taken.
            return {ValueKind::Null, PrimitiveType::None, static_cast<uint32_t>(pos_++), 1};
        }
        return ReadOtherValue(depth, inArray);
    }

    // Handles whatever ReadValue does not take itself, including its two fast cases when too few
    // bytes are left, so that the truncation is reported properly.
    [[gnu::noinline]] Value ReadOtherValue(int depth, bool inArray) {
        for (;;) {
            const size_t at = pos_;
            const auto offset = static_cast<uint32_t>(at);
            const uint8_t t = U8("record type");
            switch (t) {
                case kBinaryLibrary:
                    ReadLibrary(at);
                    // A library definition may stand in front of a value but is none itself, so
                    // the loop goes on to the next record.
                    continue;
                case kObjectNull:
                    return {ValueKind::Null, PrimitiveType::None, offset, 1};
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    if (!inArray) FailRecord(t, at, "outside an array");
                    // The two record types differ only in the width of the count: one byte or
                    // four.
                    const int32_t n = t == kObjectNullMultiple256 ? U8("null count") : I32("null count");
                    // A run of 0 would describe no element, and a negative count would turn into
                    // an enormous one in the cast below.
                    if (n <= 0) Fail(at, "null run of " + std::to_string(n));
                    return {ValueKind::NullRun, PrimitiveType::None, offset, static_cast<uint64_t>(n)};
                }
                case kMemberReference: {
                    const int32_t id = I32("reference id");
                    if (id == 0) Fail(at, "reference to id 0");
                    return {ValueKind::Reference, PrimitiveType::None, offset,
                            static_cast<uint64_t>(static_cast<uint32_t>(id))};
                }
                case kMemberPrimitiveTyped: {
                    const PrimitiveType p = Primitive("primitive type");
                    return {ValueKind::Primitive, p, offset, PrimitiveValue(p)};
                }
                case kClassWithId:
                case kSystemClassWithMembers:
                case kClassWithMembers:
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes:
                case kBinaryObjectString:
                case kBinaryArray:
                case kArraySinglePrimitive:
                case kArraySingleObject:
                case kArraySingleString: {
                    // The nested object is complete on return, so its index is final and the value
                    // needs no resolving in Finish.
                    const uint32_t index = ReadObject(t, at, depth + 1);
                    return {ValueKind::Object, PrimitiveType::None, offset, index};
                }
                default:
                    FailRecord(t, at, "as a value");
            }
        }
    }

    // Ids are unique; every reference names an object of the stream; the root exists.
    void Finish() {
        const auto& objects = g_.objects;
        const size_t n = objects.size();
        int64_t minId = INT32_MAX, maxId = INT32_MIN;
        for (const auto& o : objects) {
            minId = std::min<int64_t>(minId, o.id);
            maxId = std::max<int64_t>(maxId, o.id);
        }
        constexpr uint32_t kNone = UINT32_MAX;
        std::vector<uint32_t>& dense = g_.idTable;
        std::vector<std::pair<int32_t, uint32_t>> sorted;
        // A table indexed by id is used only when ids are positive and fairly dense, which ties
        // its size to the number of objects. With 1000 objects the highest id may be 4064; beyond
        // that, or with ids of 0 or less, a sorted list serves instead.
        const bool useDense = n > 0 && minId > 0 && static_cast<uint64_t>(maxId) <= 4 * n + 64;
        if (useDense) {
            // One entry more than maxId because the id itself is the index; entry 0 stays unused.
            dense.assign(static_cast<size_t>(maxId) + 1, kNone);
            for (uint32_t i = 0; i < n; ++i) {
                auto& slot = dense[static_cast<size_t>(objects[i].id)];
                if (slot != kNone)
                    Fail(objects[i].offset, "duplicate object id " + std::to_string(objects[i].id));
                slot = i;
            }
        } else {
            sorted.reserve(n);
            for (uint32_t i = 0; i < n; ++i) sorted.emplace_back(objects[i].id, i);
            // Sorting by id and then by index puts equal ids side by side, so comparing neighbours
            // finds each duplicate. The error names the object of the pair that was read later.
            std::sort(sorted.begin(), sorted.end());
            for (size_t i = 1; i < sorted.size(); ++i)
                if (sorted[i].first == sorted[i - 1].first)
                    Fail(objects[std::max(sorted[i].second, sorted[i - 1].second)].offset,
                         "duplicate object id " + std::to_string(sorted[i].first));
        }
        // Gives the object index for an id with either structure, or kNone. The range test is
        // needed because ids in references come unchecked from the stream.
        const auto find = [&](int32_t id) -> uint32_t {
            if (useDense) return id > 0 && id <= maxId ? dense[static_cast<size_t>(id)] : kNone;
            const auto it =
                std::lower_bound(sorted.begin(), sorted.end(), std::pair<int32_t, uint32_t>{id, 0});
            return it != sorted.end() && it->first == id ? it->second : kNone;
        };
        // Has to wait until all records are read, since a reference may come before its object.
        // Kind and bits change together: afterwards `bits` is an index into the objects, just as
        // for inline objects.
        for (auto& v : g_.values) {
            if (v.kind != ValueKind::Reference) continue;
            const auto id = static_cast<int32_t>(static_cast<uint32_t>(v.bits));
            const uint32_t index = find(id);
            if (index == kNone) Fail(v.offset, "reference to missing object id " + std::to_string(id));
            v.kind = ValueKind::Object;
            v.bits = index;
        }
        // Only here can it be known that the root exists. A stream without any objects also fails
        // at this point.
        const uint32_t root = find(g_.rootId);
        if (root == kNone) Fail(1, "root object id " + std::to_string(g_.rootId) + " is missing");
        g_.root = root;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    Graph& g_;
    // Maps the object id that came with a class definition to its index in the graph's classes.
    IdIndex classById_;
    IdIndex libraries_;
};

}  // namespace

// Starts from a new graph on each call; the overload below lets a caller reuse one and its memory.
NrbfReader::Graph NrbfReader::Read(std::span<const uint8_t> bytes) {
    Graph graph;
    Read(bytes, graph);
    return graph;
}

// Writes into `graph` as it goes, so after an exception the graph is partly filled, its references
// unresolved, and its contents must not be used.
void NrbfReader::Read(std::span<const uint8_t> bytes, Graph& graph) { Parser(bytes, graph).Run(); }

}  // namespace qm
