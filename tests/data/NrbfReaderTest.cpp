// Hand-made streams: the forms a reader must accept beyond what our own writer produces, and the
// hostile ones it must refuse.
#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/SaveCodec.h"
#include "data/SaveFormatError.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace qm {
namespace {

using BT = NrbfReader::BinaryType;
using PT = NrbfReader::PrimitiveType;
using Spec = NrbfWriter::MemberSpec;

// Record type bytes for forms that the tests put together by hand with w.Byte.
constexpr uint8_t kClassWithMembers = 3;
constexpr uint8_t kTyped = 8;  // MemberPrimitiveTyped

// Shorthands for member declarations. A declaration holds only name and type; the values follow
// the class record, and they must come in the order of the declarations.
Spec Int(std::string_view n) { return {n, BT::Primitive, PT::Int32}; }
Spec Single(std::string_view n) { return {n, BT::Primitive, PT::Single}; }
Spec Str(std::string_view n) { return {n, BT::String}; }
// Used for a list's _items, whose array kind differs from list to list and is known only from the
// record it refers to.
Spec Obj(std::string_view n) { return {n, BT::Object}; }
Spec ListMember(std::string_view n) { return {n, BT::SystemClass, PT::None, "List"}; }

// A stream under construction: header and one library, then whatever the test writes.
class Stream {
public:
    // Object id 1 is announced as the root and library id 2 is taken by "Game", so the tests use
    // other ids for their own records.
    Stream() : w(bytes) {
        w.Header(1);
        w.Library(2, "Game");
    }
    // Must be declared before w: members are constructed in declaration order, and the writer is
    // given this buffer in the constructor.
    std::vector<uint8_t> bytes;
    NrbfWriter w;

    // Writes only the layout of the root object under the id named in the header. The caller must
    // then write one value per member, in the same order.
    void Root(std::vector<Spec> members) { w.ClassWithMembersAndTypes(1, "SaveData", members, 2); }
    // A list object: _items refers to `itemsId`, _size is `size`. The first list written defines
    // the class (`classId` 0); later ones reuse it.
    void List(int32_t id, int32_t itemsId, int32_t size, int32_t classId = 0) {
        if (classId == 0) {
            const Spec members[] = {Obj("_items"), Int("_size"), Int("_version")};
            w.ClassWithMembersAndTypes(id, "List", members, 0);
        } else {
            w.ClassWithId(id, classId);
        }
        // The array is always given by reference, so the caller has to write a record with the id
        // itemsId as well, usually after the list.
        w.Reference(itemsId);
        w.Int32(size);
        w.Int32(0);
    }
    void Float(float f) { w.Raw(&f, 4); }
    // Closes the stream, so it may run only once per Stream, and Decode already calls it. It
    // returns the buffer by reference, which lets a test append bytes after the end.
    std::vector<uint8_t>& Done() {
        w.End();
        w.Finish();
        return bytes;
    }
    SaveData Decode() { return SaveCodec::Decode(Done()); }
};

// ---- Accepted forms -----------------------------------------------------------------------------

TEST(NrbfReaderAccepts, MissingUnknownAndReorderedMembers) {
    // An older file lacks most members; a newer one has one we do not know; order differs.
    Stream s;
    // Values are matched to fields by name, not position. The bytes after this record are gems 7,
    // the unknown counter 99, user_id "ABC" and money 5; the counter has to be read and skipped to
    // reach the rest.
    s.Root({Single("gems"), Int("futureCounter"), Str("user_id"), Single("money")});
    s.Float(7);
    s.w.Int32(99);
    s.w.String(3, "ABC");
    s.Float(5);
    const SaveData d = s.Decode();
    EXPECT_EQ(d.gems, 7);
    EXPECT_EQ(d.money, 5);
    EXPECT_EQ(d.user_id, "ABC");
    EXPECT_EQ(d.towerUnlocked, 1);  // not in the file: default
    // A list missing from the file becomes an empty list, whereas one written as null stays null,
    // as the buildData check in ForwardReferencesInlineRecordsAndObjectArrays shows.
    ASSERT_TRUE(d.levelData);
    EXPECT_TRUE(d.levelData->empty());
}

// This class record lists member names without types, so each value must describe itself. The
// float gets a typed record with its primitive type in front, while the string is already a record
// of its own.
TEST(NrbfReaderAccepts, ClassRecordsWithoutMemberTypes) {
    Stream s;
    s.w.Byte(kClassWithMembers);
    s.w.Int32(1);
    s.w.LengthPrefixed("SaveData");
    s.w.Int32(2);
    s.w.LengthPrefixed("money");
    s.w.LengthPrefixed("language");
    s.w.Int32(2);  // library
    s.w.Byte(kTyped);
    s.w.Byte(static_cast<uint8_t>(PT::Single));
    s.Float(12.5f);
    s.w.String(3, "de-DE");
    const SaveData d = s.Decode();
    EXPECT_EQ(d.money, 12.5f);
    EXPECT_EQ(d.language, "de-DE");
}

TEST(NrbfReaderAccepts, ForwardReferencesInlineRecordsAndObjectArrays) {
    // levelData refers to a list written later; its items array is an object array holding one
    // record inline and one by reference; a second library record turns up between records.
    Stream s;
    s.Root({ListMember("levelData"), ListMember("buildData")});
    s.w.Reference(10);
    s.w.Null();  // a list that is null
    s.List(10, 11, 2);
    s.w.Byte(16);  // ArraySingleObject
    s.w.Int32(11);
    s.w.Int32(3);  // capacity 3, count 2
    const Spec level[] = {Int("level"), Int("wave")};
    // A library record is not an array element: it may stand between elements without using up one
    // of the three slots. The LevelData class then belongs to library 5, not to "Game", and is
    // still accepted.
    s.w.Library(5, "Another, Version=1.0.0.0");
    s.w.ClassWithMembersAndTypes(12, "LevelData", level, 5);
    s.w.Int32(1);
    s.w.Int32(40);
    // Object 13 is written only after the array is complete, so the reference can be resolved no
    // earlier than that.
    s.w.Reference(13);
    // Fills the third slot. The array needs a value for its whole capacity, although the list
    // counts only two entries.
    s.w.Null();
    // Object 13 reuses the layout of object 12, so only its two values follow.
    s.w.ClassWithId(13, 12);
    s.w.Int32(2);
    s.w.Int32(7);
    const SaveData d = s.Decode();
    ASSERT_TRUE(d.levelData);
    ASSERT_EQ(d.levelData->size(), 2u);
    EXPECT_EQ(d.levelData->at(0).wave, 40);
    EXPECT_EQ(d.levelData->at(1).level, 2);
    EXPECT_TRUE(d.levelData->at(0).buildings->empty());
    EXPECT_FALSE(d.buildData);
}

TEST(NrbfReaderAccepts, StringListsWithReferencesAndNullRuns) {
    Stream s;
    s.Root({Str("language"), ListMember("inApps")});
    s.w.String(3, "en-US");
    s.w.Reference(4);
    s.List(4, 5, 6);
    // The 300 slots are filled by 1 string, 2 nulls, a reference, a null, a reference and 294
    // nulls. Only the first 6 belong to the list, since its count is 6.
    s.w.ArrayOfStrings(5, 300);
    s.w.String(6, "no_ads");
    s.w.Nulls(2);      // multiple-null record (1 byte count)
    s.w.Reference(3);  // a string written earlier, in another object
    s.w.Null();
    s.w.Reference(6);
    // 294 does not fit in one byte, which forces the form with the wider count.
    s.w.Nulls(294);  // multiple-null record (4 byte count)
    const SaveData d = s.Decode();
    const std::vector<NullableString> expected = {"no_ads", std::nullopt, std::nullopt,
                                                  "en-US",  std::nullopt, "no_ads"};
    EXPECT_EQ(d.inApps, expected);
}

TEST(NrbfReaderAccepts, IntListInABinaryArrayAndSharedEmptyArray) {
    Stream s;
    s.Root({ListMember("doneTutorials"), ListMember("dailyClaimed"), ListMember("wallExtends")});
    s.w.Reference(3);
    s.w.Reference(4);
    s.w.Reference(5);
    s.List(3, 6, 2);
    // Lists 4 and 5 reuse the class that list 3 defined, hence the trailing 3.
    s.List(4, 7, 0, 3);
    s.List(5, 7, 0, 3);  // two empty lists, one zero-length array
    s.w.Byte(7);         // BinaryArray
    // The general array form spells out more than the short one: object id 6, the array kind, rank
    // 1, length 2, then the element type. The two ints follow as plain values without record
    // headers.
    s.w.Int32(6);
    s.w.Byte(0);
    s.w.Int32(1);
    s.w.Int32(2);
    s.w.Byte(static_cast<uint8_t>(BT::Primitive));
    s.w.Byte(static_cast<uint8_t>(PT::Int32));
    s.w.Int32(4);
    s.w.Int32(-9);
    s.w.ArrayOfInt32(7, {});
    const SaveData d = s.Decode();
    EXPECT_EQ(d.doneTutorials, (std::vector<int>{4, -9}));
    EXPECT_EQ(d.dailyClaimed, std::vector<int>{});
    EXPECT_EQ(d.wallExtends, std::vector<int>{});
}

TEST(NrbfReaderAccepts, AnObjectInTwoPlacesIsReadIntoBoth) {
    // The platform writes an instance the game put in two places once and refers to it twice.
    Stream s;
    s.Root({ListMember("wallExtends"), ListMember("wallBarricades"), ListMember("upgradeData")});
    s.w.Reference(3);
    s.w.Reference(3);
    s.w.Reference(5);
    s.List(3, 4, 2);
    s.w.ArrayOfInt32(4, std::vector<int>{7, 8});
    // The trailing 3 names list 3 as the one that defined the list class, though the two lists
    // hold different element types.
    s.List(5, 6, 2, 3);
    s.w.ArrayOfClass(6, 2, "UpgradeData", 2);
    // Both slots refer to object 7, which is written only afterwards; the result must still be two
    // full entries.
    s.w.Reference(7);
    s.w.Reference(7);
    const Spec upgrade[] = {Str("upgradeType"), Int("level")};
    s.w.ClassWithMembersAndTypes(7, "UpgradeData", upgrade, 2);
    s.w.String(8, "tower_range");
    s.w.Int32(3);
    const SaveData d = s.Decode();
    EXPECT_EQ(d.wallExtends, (std::vector<int>{7, 8}));
    EXPECT_EQ(d.wallBarricades, (std::vector<int>{7, 8}));
    ASSERT_EQ(d.upgradeData->size(), 2u);
    EXPECT_EQ(d.upgradeData->at(1).upgradeType, "tower_range");
    EXPECT_EQ(d.upgradeData->at(1).level, 3);
}

TEST(NrbfReaderAccepts, LocalTimeInTheRepeatedHourIsLocal) {
    Stream s;
    s.Root({{"dailyDate", BT::Primitive, PT::DateTime}});
    // The top two bits hold the kind and the lower 62 bits the ticks. Here both top bits are set,
    // a kind value of its own that must be read as Local, with the bits removed from the tick
    // count.
    const uint64_t raw = (uint64_t{3} << 62) | 638460882001234567ull;
    s.w.Raw(&raw, 8);
    const SaveData d = s.Decode();
    EXPECT_EQ(d.dailyDate.GetKind(), DateTime::Local);
    EXPECT_EQ(d.dailyDate.Ticks(), 638460882001234567);
}

TEST(NrbfReaderAccepts, BrokenUtf8IsMended) {
    Stream s;
    s.Root({Str("user_id")});
    // C3 opens a two-byte sequence, but "(" cannot continue it, and FF is never valid in UTF-8.
    // The literal is split because "c" is a hex digit and would otherwise become part of the \xFF
    // escape. The six bytes are counted explicitly.
    s.w.String(3, std::string_view("ab\xC3(\xFF"
                                   "c",
                                   6));
    // Each broken byte turns into one replacement character, EF BF BD, and the "(" after the
    // cut-off sequence is kept.
    EXPECT_EQ(s.Decode().user_id,
              "ab\xEF\xBF\xBD(\xEF\xBF\xBD"
              "c");
}

TEST(NrbfReaderAccepts, BytesAfterTheEndAreIgnored) {
    Stream s;
    s.Root({Single("money")});
    s.Float(3);
    // Taken by reference so that the zeros land in the stream's own buffer. Decoding goes through
    // SaveCodec directly because s.Decode() would write the end record again.
    auto& bytes = s.Done();
    bytes.insert(bytes.end(), 100, 0);  // e.g. a file system padding a file with zeros
    EXPECT_EQ(SaveCodec::Decode(bytes).money, 3);
}

// ---- Refused forms ------------------------------------------------------------------------------

struct BadCase {
    // Becomes part of the GoogleTest name, so it must be unique and contain only letters, digits
    // and underscores.
    const char* name;
    std::function<void(Stream&)> build;  // writes after the header and library; End() is added
    const char* reason;                  // part of the expected reason
    size_t offset;                       // expected byte offset; SIZE_MAX: not checked
};

// The header is a type byte and four 4-byte ints, 17 bytes. The library record is a type byte, a
// 4-byte id, a length byte and the 4 letters of "Game", 10 bytes. A case's own first record
// therefore starts at offset 27.
constexpr size_t kStart = 17 + 10;  // header, library record "Game"
constexpr size_t kAny = SIZE_MAX;

// Following these references would never end, so the reader has to notice that list 3 is still
// being read when it meets it again.
void Cycle(Stream& s) {
    // SaveData.levelData -> list 3 -> array 4 -> LevelData 5, whose buildings is list 3 again.
    s.Root({ListMember("levelData")});
    s.w.Reference(3);
    s.List(3, 4, 1);
    s.w.ArrayOfClass(4, 1, "LevelData", 2);
    s.w.Reference(5);
    const Spec level[] = {ListMember("buildings")};
    s.w.ClassWithMembersAndTypes(5, "LevelData", level, 2);
    s.w.Reference(3);
}

void Nested(Stream& s, int depth) {
    // Records written inline inside records, deeper than any real stream goes.
    const Spec member[] = {Obj("next")};
    s.w.ClassWithMembersAndTypes(1, "SaveData", member, 2);
    s.w.ClassWithMembersAndTypes(100, "Node", member, 2);
    // Each record is the value of the previous record's "next" and inherits the layout of object
    // 100. With a depth of 40 that gives ids 100 to 139, beyond the limit of 32, and the single
    // null ends the innermost one.
    for (int i = 1; i < depth; ++i) s.w.ClassWithId(100 + i, 100);
    s.w.Null();
}

// Each entry pairs a stream with part of the expected reason and, where it is fixed, the offset.
// Offsets point at the offending record or field: kStart + 5 is what follows a type byte and a
// 4-byte id. MissingRoot expects 1 because the root id comes right after the header's type byte.
const BadCase kBadCases[] = {
    {"UnknownRecordType", [](Stream& s) { s.w.Byte(0x63); }, "unknown record type 99", kStart},
    {"ValueRecordAtTopLevel", [](Stream& s) { s.w.Reference(1); }, "not allowed at the top level", kStart},
    {"StringLongerThanTheFile",
     [](Stream& s) {
         s.w.Byte(6);
         s.w.Int32(1);
         // The length comes in groups of 7 bits, lowest first: 127 + 127 * 128 = 16383. The high
         // bit of the first byte says that another one follows.
         s.w.Byte(0xFF);
         s.w.Byte(0x7F);  // 16383 bytes
     },
     "exceeds", kStart + 5},
    {"ArrayLongerThanTheFile",
     [](Stream& s) {
         s.w.Byte(15);
         s.w.Int32(1);
         // 2^30 doubles of 8 bytes need 8589934592 bytes, more than 32 bits can express, so the
         // size has to be calculated in a wider type.
         s.w.Int32(1 << 30);
         s.w.Byte(static_cast<uint8_t>(PT::Double));
     },
     "needs 8589934592 bytes", kStart},
    {"MemberCountLargerThanTheFile",
     [](Stream& s) {
         s.w.Byte(5);
         s.w.Int32(1);
         s.w.LengthPrefixed("SaveData");
         // The count sits at kStart + 14: type byte 1, id 4, length byte 1 and the 8 letters of
         // "SaveData". It must be refused before room for that many members is set aside.
         s.w.Int32(2000000000);
     },
     "member count 2000000000 exceeds", kStart + 14},
    {"NegativeArrayLength",
     [](Stream& s) {
         s.w.Byte(17);
         s.w.Int32(1);
         s.w.Int32(-1);
     },
     "negative", kStart + 5},
    {"NullRunPastTheArray",
     [](Stream& s) {
         s.Root({ListMember("inApps")});
         s.w.Reference(3);
         s.List(3, 4, 0);
         s.w.ArrayOfStrings(4, 2);
         // The array has two slots, so a run of three nulls would write past it, even though the
         // list itself counts no entries.
         s.w.Nulls(3);
     },
     "null run of 3 passes the end", kAny},
    {"ReferenceToAMissingId",
     [](Stream& s) {
         s.Root({Str("user_id")});
         // Forward references are allowed, so an id can be called missing only once the whole
         // stream has been read.
         s.w.Reference(42);
     },
     "reference to missing object id 42", kAny},
    {"MissingRoot", [](Stream& s) { s.w.String(7, "x"); }, "root object id 1 is missing", 1},
    {"DuplicateObjectId",
     [](Stream& s) {
         s.Root({Str("user_id"), Str("language")});
         s.w.String(3, "a");
         s.w.String(3, "b");
     },
     "duplicate object id 3", kAny},
    {"DuplicateLibraryId", [](Stream& s) { s.w.Library(2, "Again"); }, "duplicate library id 2", kStart},
    {"UndefinedClassId", [](Stream& s) { s.w.ClassWithId(1, 9); }, "undefined class id 9", kStart + 5},
    {"UnknownLibrary",
     [](Stream& s) {
         const Spec m[] = {Int("level")};
         s.w.ClassWithMembersAndTypes(1, "SaveData", m, 9);
     },
     "unknown library id 9", kAny},
    {"ImpossibleCycle", Cycle, "reference cycle through object id 3", kAny},
    {"NestedTooDeep", [](Stream& s) { Nested(s, 40); }, "nested more than 32 deep", kAny},
    {"WrongMemberType",
     [](Stream& s) {
         // The value sits at kStart + 30: type byte 1, id 4, class name 9, member count 4, member
         // name 6, two type bytes and library id 4.
         s.Root({Int("money")});
         s.w.Int32(5);
     },
     "member 'money' of SaveData: expected Single, found Int32", kStart + 30},  // the value itself
    {"RootIsNotSaveData",
     [](Stream& s) {
         const Spec m[] = {Int("level")};
         s.w.ClassWithMembersAndTypes(1, "LevelData", m, 2);
         s.w.Int32(1);
     },
     "root object is a LevelData object, not SaveData", kStart},
    {"CountAboveCapacity",
     [](Stream& s) {
         s.Root({ListMember("doneTutorials")});
         s.w.Reference(3);
         // The list claims three entries but its array holds two; reading by the count alone would
         // run past the array.
         s.List(3, 4, 3);
         s.w.ArrayOfInt32(4, std::vector<int>{1, 2});
     },
     "list count 3 exceeds its capacity 2", kAny},
    {"WrongRecordInAList",
     [](Stream& s) {
         s.Root({ListMember("questData")});
         s.w.Reference(3);
         s.List(3, 4, 1);
         s.w.ArrayOfClass(4, 1, "QuestSaveData", 2);
         const Spec m[] = {Int("level")};
         // The array announces QuestSaveData but contains an UpgradeData object, so each entry's
         // class has to be checked, not only the declared one.
         s.w.ClassWithMembersAndTypes(5, "UpgradeData", m, 2);
         s.w.Int32(1);
     },
     "expected QuestSaveData entries, found a UpgradeData object", kAny},
    {"NullRunsInflatingAList",
     [](Stream& s) {
         // A few bytes that claim two billion list entries.
         s.Root({ListMember("inApps")});
         s.w.Reference(3);
         s.List(3, 4, 2000000000);
         s.w.ArrayOfStrings(4, 2000000000);
         s.w.Nulls(2000000000);
     },
     "more list items than the file can hold", kAny},
    {"SharedListsCopiedTooOften",
     [](Stream& s) {
         // One level holding 1000 buildings, referenced 5000 times from the level list.
         s.Root({ListMember("levelData")});
         s.w.Reference(3);
         s.List(3, 4, 5000);
         s.w.ArrayOfClass(4, 5000, "LevelData", 2);
         // 5000 references to one level with 1000 buildings would expand to 5,000,000 entries from
         // a small file, so the limit must cover the total number of items copied, not each list
         // alone.
         for (int i = 0; i < 5000; ++i) s.w.Reference(5);
         const Spec level[] = {ListMember("buildings")};
         s.w.ClassWithMembersAndTypes(5, "LevelData", level, 2);
         s.w.Reference(6);
         s.List(6, 7, 1000, 3);
         s.w.ArrayOfClass(7, 1000, "LevelBuilding", 2);
         for (int i = 0; i < 1000; ++i) s.w.Reference(8);
         const Spec building[] = {Int("level")};
         s.w.ClassWithMembersAndTypes(8, "LevelBuilding", building, 2);
         s.w.Int32(1);
     },
     "more list items than the file can hold", kAny},
    {"OneTextCopiedTooOften",
     [](Stream& s) {
         // 4 KB of text referenced 100000 times would be 400 MB of strings.
         s.Root({ListMember("inApps")});
         s.w.Reference(3);
         s.List(3, 4, 100000);
         s.w.ArrayOfStrings(4, 100000);
         s.w.String(5, std::string(4096, 'x'));
         // Starts at 1 because the string record above already fills the first slot.
         for (int i = 1; i < 100000; ++i) s.w.Reference(5);
     },
     "more text than the file can hold", kAny},
};

class NrbfReaderRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(NrbfReaderRefuses, WithOffsetAndReason) {
    const BadCase& c = GetParam();
    Stream s;
    // The case writes its records after the header and library; Decode then adds the end record,
    // so the reason stems from the case and not from a stream that was cut short.
    c.build(s);
    try {
        s.Decode();
        FAIL() << "accepted";
    } catch (const SaveFormatError& e) {
        EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        if (c.offset != kAny) {
            EXPECT_EQ(e.Offset(), c.offset) << e.what();
        }
        // Holds for each case, including those whose exact offset is not checked: an error may
        // point at the end of the stream but not beyond it.
        EXPECT_LE(e.Offset(), s.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NrbfReaderRefuses, testing::ValuesIn(kBadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// These inputs go straight to NrbfReader::Read, because they must already fail at the header,
// before there is an object to decode. The last two are the same 17 bytes apart from the version:
// 2.0 is refused, while 1.0 passes and the stream is then truncated for lack of records.
TEST(NrbfReaderRefusesStream, ThatIsNotOne) {
    const struct {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{}, "empty file"},
        {{'P', 'K', 3, 4}, "no serialization header"},
        {{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0}, "unsupported stream version 2.0"},
        {{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}, "truncated"},
    };
    for (const auto& c : cases) {
        try {
            NrbfReader::Read(c.bytes);
            ADD_FAILURE() << c.reason;
        } catch (const SaveFormatError& e) {
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qm
