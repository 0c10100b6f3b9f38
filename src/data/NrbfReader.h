#pragma once
// Decoder for MS-NRBF binary object-graph streams, as written by the platform's binary formatter.
// It turns the records of a stream into a flat graph (objects, their values, class layouts) and
// resolves every member reference; what the objects mean is the caller's business (see SaveCodec).
//
// Hardened against hostile input: every count is checked against the bytes left before anything is
// sized by it, nesting of inline records is bounded, each record is decoded once, object ids must be
// unique, and every failure is a SaveFormatError with the byte offset and the reason.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class NrbfReader {
public:
    enum class PrimitiveType : uint8_t {
        None = 0,
        Boolean = 1,
        Byte = 2,
        Char = 3,
        Decimal = 5,
        Double = 6,
        Int16 = 7,
        Int32 = 8,
        Int64 = 9,
        SByte = 10,
        Single = 11,
        TimeSpan = 12,
        DateTime = 13,
        UInt16 = 14,
        UInt32 = 15,
        UInt64 = 16,
        Null = 17,
        String = 18,
    };
    enum class BinaryType : uint8_t {
        Primitive = 0,
        String = 1,
        Object = 2,
        SystemClass = 3,
        Class = 4,
        ObjectArray = 5,
        StringArray = 6,
        PrimitiveArray = 7,
    };

    enum class ValueKind : uint8_t { Null, NullRun, Primitive, Object, Reference };
    /// One member value or array element. After Read no Reference is left: each became an Object.
    struct Value {
        ValueKind kind;
        PrimitiveType primitive;  // Primitive: its type
        uint32_t offset;          // where the value starts in the stream
        uint64_t bits;            // Primitive: raw little-endian bits; NullRun: count; Object: index
    };

    enum class ObjectKind : uint8_t { Class, String, PrimitiveArray, ValueArray };
    struct Object {
        ObjectKind kind;
        PrimitiveType elementType;  // PrimitiveArray: element type
        bool repaired;              // String: text was not valid UTF-8 and lives in Graph::repaired
        int32_t id;
        uint32_t offset;      // start of the record
        uint32_t classIndex;  // Class: index into Graph::classes
        uint32_t begin;       // Class, ValueArray: first value; String, PrimitiveArray: first byte
        uint32_t count;       // Class, ValueArray: number of values; String: bytes
        uint32_t length;      // arrays: number of elements
    };

    struct Member {
        std::string_view name;
        BinaryType type;
        PrimitiveType primitive;  // Primitive and PrimitiveArray members
        int8_t size;              // Primitive members of fixed size: their size in bytes; else 0
    };
    struct ClassInfo {
        std::string_view name;
        uint32_t firstMember;
        uint32_t memberCount;
    };

    struct Graph {
        std::span<const uint8_t> input;
        int32_t rootId = 0;
        uint32_t root = 0;  // index of the root object
        std::vector<Object> objects;
        std::vector<Value> values;
        std::vector<ClassInfo> classes;
        std::vector<Member> members;
        std::string repaired;  // strings whose bytes had to be mended (invalid UTF-8 -> U+FFFD)

        // The reader's working memory, kept here so that reading into a reused graph allocates
        // next to nothing.
        std::vector<uint32_t> idTable;
        std::vector<std::pair<int32_t, uint32_t>> classIds, libraryIds;

        std::string_view Text(const Object& string) const {
            if (string.repaired) return std::string_view(repaired).substr(string.begin, string.count);
            return {reinterpret_cast<const char*>(input.data()) + string.begin, string.count};
        }
        std::span<const Member> MembersOf(const ClassInfo& info) const {
            return {members.data() + info.firstMember, info.memberCount};
        }
        std::span<const Value> ValuesOf(const Object& object) const {
            return {values.data() + object.begin, object.count};
        }
    };

    /// Decodes a whole stream, up to its message end record (bytes after it are ignored). The graph
    /// points into `bytes`, which must outlive it. Throws SaveFormatError.
    static Graph Read(std::span<const uint8_t> bytes);
    /// The same into an existing graph, reusing its memory.
    static void Read(std::span<const uint8_t> bytes, Graph& graph);

    /// Inline records nest at most this deep (the platform's writer never nests them at all).
    static constexpr int kMaxDepth = 32;
    /// Larger inputs are refused outright; offsets are 32-bit.
    static constexpr size_t kMaxInput = size_t{256} << 20;
};

}  // namespace qm
