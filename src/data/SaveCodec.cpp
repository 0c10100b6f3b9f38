/*
 * Converts SaveData to and from the .NET binary serialization format. Both directions walk the
 * fields that SaveRecord lists for each type, so names and order have one source. Encoding writes
 * the root record, then drains a queue of the lists, arrays and records it refers to. Decoding
 * first has the reader turn the bytes into a flat graph of objects and values, then follows
 * references from the root, matching members by name and throwing SaveFormatError where the graph
 * does not fit. Small per-type slot numbers index the bookkeeping of both sides.
 */
#include "data/SaveCodec.h"

#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/SaveFormatError.h"
#include "data/SaveRecord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

namespace qm {
namespace {

using PrimitiveType = NrbfReader::PrimitiveType;
using BinaryType = NrbfReader::BinaryType;
using ValueKind = NrbfReader::ValueKind;
using ObjectKind = NrbfReader::ObjectKind;
using Value = NrbfReader::Value;
using Object = NrbfReader::Object;
using Graph = NrbfReader::Graph;
using MemberSpec = NrbfWriter::MemberSpec;

// The root and the library take the first two ids; the encoder numbers everything else from 3.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Small dense indexes for per-type bookkeeping (class ids written, bindings cached).
template <typename T>
constexpr int kRecordSlot = -1;
template <>
constexpr int kRecordSlot<SaveData> = 0;
template <>
constexpr int kRecordSlot<LevelData> = 1;
template <>
constexpr int kRecordSlot<LevelBuilding> = 2;
template <>
constexpr int kRecordSlot<ActivePowerup> = 3;
template <>
constexpr int kRecordSlot<EnemyData> = 4;
template <>
constexpr int kRecordSlot<BuildData> = 5;
template <>
constexpr int kRecordSlot<UpgradeData> = 6;
template <>
constexpr int kRecordSlot<QuestSaveData> = 7;
// Must stay one above the highest record slot, as it sizes the encoder's and decoder's tables. A
// record type left at -1 would index outside them. The decoder also uses this value itself as the
// slot for lists.
constexpr int kRecordSlots = 8;

// The two lists without record elements take slots 0 and 1, so record lists are shifted by two:
// the list of LevelData, record slot 1, gets 3.
template <typename T>
constexpr int kListSlot = 2 + kRecordSlot<T>;
template <>
constexpr int kListSlot<int> = 0;
template <>
constexpr int kListSlot<NullableString> = 1;
constexpr int kListSlots = 2 + kRecordSlots;

// ---- Names the writer puts into new files -------------------------------------------------------

template <typename T>
std::string ElementTypeName() {
    if constexpr (std::is_same_v<T, int>) {
        return "System.Int32, " + std::string(SaveCodec::kPlatformLibraryName);
    } else if constexpr (std::is_same_v<T, NullableString>) {
        return "System.String, " + std::string(SaveCodec::kPlatformLibraryName);
    } else {
        return std::string(SaveRecord<T>::name) + ", " + std::string(SaveCodec::kLibraryName);
    }
}

// Built on first use for each element type and kept until the program ends, so views of it stay
// valid.
template <typename T>
const std::string& ListClassName() {
    static const std::string name = "System.Collections.Generic.List`1[[" + ElementTypeName<T>() + "]]";
    return name;
}

template <typename T>
const std::string& ArrayClassName() {
    static const std::string name = std::string(SaveRecord<T>::name) + "[]";
    return name;
}

// The second argument is never read: its static type alone picks the overload and so the type
// announced in the layout. Each overload needs a WriteValue that writes exactly this type, or
// every value after it in the file would be misread.
MemberSpec Spec(std::string_view n, const int&) { return {n, BinaryType::Primitive, PrimitiveType::Int32}; }
MemberSpec Spec(std::string_view n, const float&) {
    return {n, BinaryType::Primitive, PrimitiveType::Single};
}
MemberSpec Spec(std::string_view n, const double&) {
    return {n, BinaryType::Primitive, PrimitiveType::Double};
}
MemberSpec Spec(std::string_view n, const bool&) {
    return {n, BinaryType::Primitive, PrimitiveType::Boolean};
}
MemberSpec Spec(std::string_view n, const DateTime&) {
    return {n, BinaryType::Primitive, PrimitiveType::DateTime};
}
MemberSpec Spec(std::string_view n, const NullableString&) { return {n, BinaryType::String}; }
// A list is a class of the platform, so its member is described by class name alone, without the
// library id that the save's own types carry.
template <typename T>
MemberSpec Spec(std::string_view n, const NullableList<T>&) {
    return {n, BinaryType::SystemClass, PrimitiveType::None, ListClassName<T>()};
}

// A class layout is the same bytes every time after the record type and object id: build it once.
std::vector<uint8_t> LayoutTail(std::string_view name, std::span<const MemberSpec> members,
                                int32_t libraryId) {
    std::vector<uint8_t> out;
    {
        // The inner scope ends the writer before the vector is cut. Object id 0 is only a
        // placeholder, since it goes away with the cut.
        NrbfWriter w(out);
        w.ClassWithMembersAndTypes(0, name, members, libraryId);
    }
    // Five bytes are one for the record type and four for the object id. WriteRecord and WriteList
    // put their own in front of the stored tail.
    out.erase(out.begin(), out.begin() + 5);
    return out;
}

// Ids of the texts written so far, found by value: open addressing over a power-of-two table.
class TextIds {
public:
    // The size must be a power of two, because a mask of size - 1 picks the slot.
    TextIds() : slots_(256) {}

    // The id of `text` if it was written before; otherwise records it under `id` and returns 0.
    int32_t FindOrAdd(std::string_view text, int32_t id) {
        const uint64_t h = Hash(text);
        size_t i = h & (slots_.size() - 1);
        // Linear probing that wraps at the end. At least half the slots are free when a search
        // starts, so it always meets an empty one. Id 0 marks an empty slot, which is why no text
        // may be recorded under 0.
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.id == 0) break;
            if (s.hash == h && s.text == text) return s.id;
        }
        // The slot holds a view, not a copy: the text must neither move nor die while the table is
        // in use.
        slots_[i] = {text, h, id};
        // Grows once more than half full: with 256 slots, the 129th text doubles the table to 512.
        if (++used_ * 2 > slots_.size()) Rehash();
        return 0;
    }

private:
    struct Slot {
        std::string_view text;
        uint64_t hash = 0;
        int32_t id = 0;
    };

    // Loads n bytes, at most 8, from any alignment; bytes not covered stay zero. The result
    // depends on the machine's byte order, which is harmless because hashes never leave memory.
    static uint64_t Word(const char* p, size_t n) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        return w;
    }
    // Short texts dominate (ids, types, product names): a few whole-word loads, no byte loop.
    static uint64_t Hash(std::string_view s) {
        const size_t n = s.size();
        const char* p = s.data();
        uint64_t a, b;
        // The first and last eight bytes are loaded separately and the loop mixes in what lies
        // between. For 20 bytes, `a` starts with bytes 0 to 7, the loop adds 8 to 15 and `b` takes
        // 12 to 19; the overlap does no harm.
        if (n >= 8) {
            a = Word(p, 8);
            b = Word(p + n - 8, 8);
            for (size_t i = 8; i + 8 < n; i += 8) a = (a ^ Word(p + i, 8)) * 0xBF58476D1CE4E5B9ull;
        } else if (n >= 4) {
            // Two loads of four cover 4 to 7 bytes: for five bytes they are 0 to 3 and 1 to 4.
            a = Word(p, 4);
            b = Word(p + n - 4, 4);
        } else {
            // First, middle and last byte cover every text of one to three bytes. "a" and "aa"
            // give the same `a` here; the length mixed in below tells them apart.
            a = n > 0 ? (static_cast<uint64_t>(static_cast<uint8_t>(p[0])) << 16) |
                            (static_cast<uint64_t>(static_cast<uint8_t>(p[n / 2])) << 8) |
                            static_cast<uint8_t>(p[n - 1])
                      : 0;
            b = 0;
        }
        uint64_t h = (a ^ 0x9E3779B97F4A7C15ull ^ n) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ b ^ (h >> 31)) * 0x94D049BB133111EBull;
        // Folds the high bits into the low ones, as the mask uses only the low ones to choose a
        // slot.
        return h ^ (h >> 29);
    }

    // Moves each entry by its stored hash, so no text is read again. The entries are known to
    // differ, so finding a free slot is enough and nothing is compared.
    void Rehash() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old) {
            if (s.id == 0) continue;
            size_t i = s.hash & (slots_.size() - 1);
            while (slots_[i].id != 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// A default-made record is walked just for the names and types of its fields. The order of the
// specs is the order in which WriteRecord later writes the values, which carry no names of their
// own.
template <typename R>
const std::vector<uint8_t>& RecordLayout() {
    static const std::vector<uint8_t> tail = [] {
        std::vector<MemberSpec> specs;
        const R sample{};
        SaveRecord<R>::Fields(sample,
                              [&](std::string_view name, const auto& f) { specs.push_back(Spec(name, f)); });
        return LayoutTail(SaveRecord<R>::name, specs, kLibraryId);
    }();
    return tail;
}

template <typename T>
const std::vector<uint8_t>& ListLayout() {
    static const std::vector<uint8_t> tail = [] {
        // How the item array is declared depends on the element: integers are a primitive array,
        // strings have an array type of their own, and records are an array of a class from the
        // save's library.
        MemberSpec items{"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32};
        if constexpr (std::is_same_v<T, NullableString>) {
            items = {"_items", BinaryType::StringArray};
        } else if constexpr (!std::is_same_v<T, int>) {
            items = {"_items", BinaryType::Class, PrimitiveType::None, ArrayClassName<T>(), kLibraryId};
        }
        const MemberSpec specs[] = {items,
                                    {"_size", BinaryType::Primitive, PrimitiveType::Int32},
                                    {"_version", BinaryType::Primitive, PrimitiveType::Int32}};
        // Library id 0 goes with the system class record that WriteList writes, which names no
        // library.
        return LayoutTail(ListClassName<T>(), specs, 0);
    }();
    return tail;
}

// ---- Writing ------------------------------------------------------------------------------------

// Lays the graph out as the platform's formatter does: the root first, strings in place where they
// first occur and referenced after that, every other object queued when first referenced and
// written in that order. Empty lists of one element type share one zero-length array.
class Encoder {
public:
    explicit Encoder(std::vector<uint8_t>& out) : w_(out) {}

    void Run(const SaveData& data) {
        w_.Header(kRootId);
        w_.Library(kLibraryId, SaveCodec::kLibraryName);
        WriteRecord(data, kRootId);
        // Writing an entry can queue more, so the loop goes by index and looks at the size again
        // each time. Iterators would not survive the growth.
        while (head_ < queue_.size()) {
            // Taken by value because the write may enlarge the queue and move its entries.
            const Pending p = queue_[head_++];
            p.write(*this, p.item, p.id);
        }
        w_.End();
        w_.Finish();
    }

private:
    // An object that has an id but is not written yet. `item` points into the SaveData being
    // encoded, which must therefore stay in place and unchanged until Run returns; `write` knows
    // the real type behind the pointer.
    struct Pending {
        void (*write)(Encoder&, const void*, int32_t);
        const void* item;
        int32_t id;
    };

    int32_t NewId() { return nextId_++; }

    template <typename R>
    void WriteRecord(const R& r, int32_t id) {
        int32_t& cls = recordClassIds_[kRecordSlot<R>];
        // The first record of a type carries the full layout, and its object id then stands for
        // the class. Later records of that type name this id instead of repeating the layout.
        if (cls == 0) {
            cls = id;
            w_.Byte(5);  // class with members and types
            w_.Int32(id);
            const auto& tail = RecordLayout<R>();
            w_.Raw(tail.data(), tail.size());
        } else {
            w_.ClassWithId(id, cls);
        }
        SaveRecord<R>::Fields(r, [&](std::string_view, const auto& f) { WriteValue(f); });
    }

    void WriteValue(int v) { w_.Int32(v); }
    // Raw copies the bytes as they lie in memory, which is the order the format wants on a
    // little-endian machine.
    void WriteValue(float v) { w_.Raw(&v, 4); }
    void WriteValue(double v) { w_.Raw(&v, 8); }
    void WriteValue(bool v) { w_.Byte(v ? 1 : 0); }
    void WriteValue(const DateTime& v) { w_.Raw(&v.raw, 8); }
    void WriteValue(const NullableString& s) {
        if (s) {
            WriteString(*s);
        } else {
            w_.Null();
        }
    }
    void WriteString(const std::string& s) {
        // Passes the next id without using it up. If the text is new, the table has stored that id
        // and NewId below hands out the same one, so no other id may be taken in between. If id 7
        // was given to a text, its next occurrence becomes a reference to 7.
        if (const int32_t earlier = strings_.FindOrAdd(s, nextId_)) {
            w_.Reference(earlier);
            return;
        }
        w_.String(NewId(), s);
    }
    template <typename T>
    void WriteValue(const NullableList<T>& list) {
        // A null list and an empty one stay different: null is written in place, while an empty
        // list becomes an object with size 0. The decoder restores each as it was.
        if (!list) {
            w_.Null();
            return;
        }
        const int32_t id = NewId();
        w_.Reference(id);
        queue_.push_back({&Encoder::ListThunk<T>, &*list, id});
    }

    // The thunks give a queued pointer its type back. The cast is right only if the entry was
    // queued with the thunk for the item's true type.
    template <typename T>
    static void ListThunk(Encoder& e, const void* items, int32_t id) {
        e.WriteList(*static_cast<const std::vector<T>*>(items), id);
    }
    template <typename T>
    static void ArrayThunk(Encoder& e, const void* items, int32_t id) {
        e.WriteArray(*static_cast<const std::vector<T>*>(items), id);
    }
    template <typename R>
    static void RecordThunk(Encoder& e, const void* record, int32_t id) {
        e.WriteRecord(*static_cast<const R*>(record), id);
    }

    template <typename T>
    void WriteList(const std::vector<T>& items, int32_t id) {
        int32_t& cls = listClassIds_[kListSlot<T>];
        // Same scheme as for records: the first list of an element type brings the layout, and
        // later ones refer to its id.
        if (cls == 0) {
            cls = id;
            w_.Byte(4);  // system class with members and types
            w_.Int32(id);
            const auto& tail = ListLayout<T>();
            w_.Raw(tail.data(), tail.size());
        } else {
            w_.ClassWithId(id, cls);
        }
        int32_t arrayId;
        if (items.empty()) {
            int32_t& shared = emptyArrayIds_[kListSlot<T>];
            // The first empty list of this element type queues the shared array, and later ones
            // only reuse its id. Which empty vector `items` points to makes no difference, since
            // nothing but its length is written.
            if (shared == 0) {
                shared = NewId();
                queue_.push_back({&Encoder::ArrayThunk<T>, &items, shared});
            }
            arrayId = shared;
        } else {
            arrayId = NewId();
            queue_.push_back({&Encoder::ArrayThunk<T>, &items, arrayId});
        }
        w_.Reference(arrayId);
        // The array is written without spare room, so the size equals its length.
        w_.Int32(static_cast<int32_t>(items.size()));  // _size
        w_.Int32(0);                                   // _version: not interpreted
    }

    void WriteArray(const std::vector<int>& items, int32_t id) { w_.ArrayOfInt32(id, items); }

    void WriteArray(const std::vector<NullableString>& items, int32_t id) {
        w_.ArrayOfStrings(id, static_cast<int32_t>(items.size()));
        // Nulls are counted and written as a run before the next string or at the end. For null,
        // null, "a", null the calls are Nulls(2), the string, then Nulls(1).
        uint32_t nulls = 0;
        for (const auto& s : items) {
            if (!s) {
                ++nulls;
                continue;
            }
            w_.Nulls(nulls);
            nulls = 0;
            WriteString(*s);
        }
        w_.Nulls(nulls);
    }

    // The array holds just references; the records are queued and follow it in item order. If the
    // next id is 10, three records get 10, 11 and 12, and strings or lists inside them are
    // numbered later.
    template <typename R>
    void WriteArray(const std::vector<R>& items, int32_t id) {
        w_.ArrayOfClass(id, static_cast<int32_t>(items.size()), SaveRecord<R>::name, kLibraryId);
        for (const R& r : items) {
            const int32_t rid = NewId();
            w_.Reference(rid);
            queue_.push_back({&Encoder::RecordThunk<R>, &r, rid});
        }
    }

    NrbfWriter w_;
    int32_t nextId_ = kLibraryId + 1;
    TextIds strings_;
    std::vector<Pending> queue_;
    // Entries before this index are written. They stay in the queue, which is never shortened.
    size_t head_ = 0;
    // In these three tables 0 means that nothing of that type has been written yet.
    std::array<int32_t, kRecordSlots> recordClassIds_{};
    std::array<int32_t, kListSlots> listClassIds_{};
    std::array<int32_t, kListSlots> emptyArrayIds_{};
};

// ---- Reading ------------------------------------------------------------------------------------

const char* PrimitiveName(PrimitiveType p) {
    // These names serve error texts only, so a value not listed gets a placeholder and the message
    // can still be built.
    switch (p) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        default:
            return "?";
    }
}

// Same order as the Fields walk, which ReadRecord relies on when it steps through a binding. The
// views are kept until the program ends, so the names Fields passes must last as long.
template <typename R>
const std::vector<std::string_view>& FieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        const R sample{};
        SaveRecord<R>::Fields(sample, [&](std::string_view name, const auto&) { out.push_back(name); });
        return out;
    }();
    return names;
}

const std::vector<std::string_view>& ListFieldNames() {
    // ReadList takes the first two bindings by position, so `_items` and `_size` must stay in
    // front. `_version` is bound but never read.
    static const std::vector<std::string_view> names = {"_items", "_size", "_version"};
    return names;
}

// Turns the decoded graph into SaveData, following the record types from the root. An object met
// again while it is being read is a cycle, which no record graph of ours can hold. An object met
// again later is shared (the platform writes an instance that sits in two places once) and is read
// into each place; the element and text budgets bound what such copies can cost.
class Decoder {
public:
    // Working memory of one decode, kept between decodes.
    struct Memory {
        // `visit` has one state per object. `bindingAt` says for a class and slot where its run in
        // `bindings` starts, and `bindings` holds the member numbers.
        std::vector<uint8_t> visit;
        std::vector<int32_t> bindingAt;
        std::vector<int32_t> bindings;
    };

    Decoder(const Graph& g, Memory& m)
        : g_(g),
          visit_(m.visit),
          bindingAt_(m.bindingAt),
          bindings_(m.bindings),
          elementsLeft_(SaveCodec::ElementBudget(g.input.size())),
          textLeft_(SaveCodec::TextBudget(g.input.size())) {
        // These calls reset the contents but can reuse the memory of an earlier decode, even one
        // that ended in an exception.
        visit_.assign(g.objects.size(), 0);
        // Each class has a row of one column per record type and a last one for lists, nine in
        // all: class 2 with the list slot 8 is entry 2 * 9 + 8 = 26. -1 means not bound yet.
        bindingAt_.assign(g.classes.size() * (kRecordSlots + 1), -1);
        bindings_.clear();
    }

    SaveData Run() {
        const Object& root = g_.objects[g_.root];
        if (root.kind != ObjectKind::Class || ClassName(root) != SaveRecord<SaveData>::name)
            Fail(root.offset, "root object is " + Describe(root) + ", not SaveData");
        SaveData data;
        // No object has been entered yet, so this cannot fail. It marks the root, so that a
        // reference back to it is found as a cycle.
        Enter(g_.root, 1);
        ReadRecord(g_.root, data);
        return data;
    }

private:
    // Errors leave through here with the byte offset of the trouble. The attributes keep this rare
    // path out of the fast code around its callers.
    [[noreturn, gnu::cold, gnu::noinline]] static void Fail(size_t at, std::string reason) {
        throw SaveFormatError(at, std::move(reason));
    }

    std::string_view ClassName(const Object& o) const { return g_.classes[o.classIndex].name; }

    std::string Describe(const Object& o) const {
        switch (o.kind) {
            case ObjectKind::Class:
                return "a " + std::string(ClassName(o)) + " object";
            case ObjectKind::String:
                return "a string";
            default:
                return "an array";
        }
    }

    std::string Describe(const Value& v) const {
        switch (v.kind) {
            case ValueKind::Null:
            case ValueKind::NullRun:
                return "null";
            case ValueKind::Primitive:
                return PrimitiveName(v.primitive);
            // What remains is a reference, whose bits are an index into the graph's objects. For a
            // primitive the bits are the value itself, and for a null run its length.
            default:
                return Describe(g_.objects[v.bits]);
        }
    }

    // Each Enter is paired with a Leave once the object is read. State 2 is let through, as that
    // object is shared and not part of a cycle. After an exception the states are left as they
    // are, since the next decode resets them.
    void Enter(uint64_t index, size_t at) {
        uint8_t& state = visit_[index];
        if (state == 1) [[unlikely]]
            Cycle(index, at);
        state = 1;
    }
    [[noreturn, gnu::cold, gnu::noinline]] void Cycle(uint64_t index, size_t at) const {
        Fail(at, "reference cycle through object id " + std::to_string(g_.objects[index].id));
    }
    void Leave(uint64_t index) { visit_[index] = 2; }

    // Which member of a class fills each field of a layout: the member at the field's position when
    // its name agrees, otherwise the member of that name, otherwise none.
    // Returns where the binding starts in bindings_ (an index: the list grows while records nest).
    size_t Binding(uint32_t classIndex, int slot, const std::vector<std::string_view>& fields) {
        const int32_t at = bindingAt_[classIndex * (kRecordSlots + 1) + static_cast<size_t>(slot)];
        if (at >= 0) [[likely]]
            return static_cast<size_t>(at);
        return Bind(classIndex, slot, fields);
    }
    [[gnu::noinline]] size_t Bind(uint32_t classIndex, int slot,
                                  const std::vector<std::string_view>& fields) {
        // The reference stays good while bindings_ grows, because bindingAt_ is a different vector
        // and is not resized here.
        int32_t& at = bindingAt_[classIndex * (kRecordSlots + 1) + static_cast<size_t>(slot)];
        {
            at = static_cast<int32_t>(bindings_.size());
            const auto members = g_.MembersOf(g_.classes[classIndex]);
            for (size_t f = 0; f < fields.size(); ++f) {
                // -1 leaves the field at its default, so files without that member still load;
                // members that no field asks for are ignored. Fields a, b, c against members a, c,
                // b give 0, 2, 1.
                int32_t m = -1;
                if (f < members.size() && members[f].name == fields[f]) {
                    m = static_cast<int32_t>(f);
                } else {
                    for (size_t k = 0; k < members.size(); ++k) {
                        if (members[k].name == fields[f]) {
                            m = static_cast<int32_t>(k);
                            break;
                        }
                    }
                }
                bindings_.push_back(m);
            }
        }
        return static_cast<size_t>(at);
    }

    struct Where {
        std::string_view record;
        std::string_view field;
    };
    [[noreturn, gnu::cold, gnu::noinline]] void Mismatch(const Value& v, const Where& w,
                                                         std::string_view expected) const {
        Fail(v.offset, "member '" + std::string(w.field) + "' of " + std::string(w.record) + ": expected " +
                           std::string(expected) + ", found " + Describe(v));
    }

    // The caller must have entered the object; the Leave at the end closes that. The class name is
    // the caller's to check too.
    template <typename R>
    void ReadRecord(uint64_t index, R& out) {
        const Object& o = g_.objects[index];
        size_t bind = Binding(o.classIndex, kRecordSlot<R>, FieldNames<R>());
        const Value* values = g_.values.data() + o.begin;
        SaveRecord<R>::Fields(out, [&](std::string_view name, auto& field) {
            // Advances once per field, also for fields without a member, to stay in step with the
            // names the binding was made from.
            const int32_t m = bindings_[bind++];
            if (m >= 0) Assign(values[m], field, Where{SaveRecord<R>::name, name});
        });
        Leave(index);
    }

    uint64_t Primitive(const Value& v, PrimitiveType type, const Where& w) const {
        // The type must match exactly: an Int64 in an Int32 field is an error, not a conversion.
        if (v.kind != ValueKind::Primitive || v.primitive != type) Mismatch(v, w, PrimitiveName(type));
        return v.bits;
    }
    void Assign(const Value& v, int& out, const Where& w) {
        // The low 32 bits are taken as they are and then read as signed: 0xFFFFFFFF becomes -1.
        out = static_cast<int32_t>(static_cast<uint32_t>(Primitive(v, PrimitiveType::Int32, w)));
    }
    void Assign(const Value& v, float& out, const Where& w) {
        out = std::bit_cast<float>(static_cast<uint32_t>(Primitive(v, PrimitiveType::Single, w)));
    }
    void Assign(const Value& v, double& out, const Where& w) {
        out = std::bit_cast<double>(Primitive(v, PrimitiveType::Double, w));
    }
    void Assign(const Value& v, bool& out, const Where& w) {
        out = Primitive(v, PrimitiveType::Boolean, w) != 0;
    }
    // The top two bits hold the kind and the rest the ticks. Kinds 0 to 2 pass unchanged.
    void Assign(const Value& v, DateTime& out, const Where& w) {
        uint64_t raw = Primitive(v, PrimitiveType::DateTime, w);
        // Kind 3 is the platform's "local, in the repeated hour of a clock change": still local time.
        if ((raw >> 62) == 3) raw = (raw & DateTime::kTickMask) | (uint64_t{DateTime::Local} << 62);
        out.raw = raw;
    }
    void Assign(const Value& v, NullableString& out, const Where& w) {
        if (v.kind == ValueKind::Null) {
            out.reset();
            return;
        }
        if (v.kind != ValueKind::Object || g_.objects[v.bits].kind != ObjectKind::String)
            Mismatch(v, w, "a string");
        const Object& s = g_.objects[v.bits];
        // Compared before subtracting, because the unsigned budget would wrap below zero. Every
        // reference is charged, so one long string used fifty times costs fifty times its length.
        if (s.count > textLeft_)
            Fail(v.offset, "more text than the file can hold: strings referenced too often");
        textLeft_ -= s.count;
        out.emplace(g_.Text(s));
    }

    template <typename T>
    void Assign(const Value& v, NullableList<T>& out, const Where& w) {
        if (v.kind == ValueKind::Null) {
            out.reset();
            return;
        }
        if (v.kind != ValueKind::Object || g_.objects[v.bits].kind != ObjectKind::Class)
            Mismatch(v, w, "a list object");
        out.emplace();
        ReadList(v.bits, v.offset, *out, w);
    }

    template <typename T>
    void ReadList(uint64_t index, size_t at, std::vector<T>& out, const Where& w) {
        Enter(index, at);
        const Object& list = g_.objects[index];
        // Lists share the last column of the binding table whatever their elements are. The class
        // is accepted for having `_items` and `_size`; its name is not compared.
        const size_t bind = Binding(list.classIndex, kRecordSlots, ListFieldNames());
        const int32_t itemsMember = bindings_[bind], sizeMember = bindings_[bind + 1];
        if (itemsMember < 0 || sizeMember < 0)
            Fail(list.offset, "list '" + std::string(w.field) + "' of " + std::string(w.record) + " (" +
                                  Describe(list) + ") has no _items or _size member");
        const Value* values = g_.values.data() + list.begin;
        const Value& items = values[itemsMember];
        const Value& sizeValue = values[sizeMember];
        const Where listWhere{ClassName(list), "_size"};
        const auto size = static_cast<int32_t>(
            static_cast<uint32_t>(Primitive(sizeValue, PrimitiveType::Int32, listWhere)));
        if (size < 0) Fail(sizeValue.offset, "list count " + std::to_string(size) + " is negative");
        if (items.kind == ValueKind::Null) {
            if (size != 0) Fail(items.offset, "list of " + std::to_string(size) + " items has no item array");
            Leave(index);
            return;
        }
        if (items.kind != ValueKind::Object || g_.objects[items.bits].kind == ObjectKind::Class ||
            g_.objects[items.bits].kind == ObjectKind::String)
            Mismatch(items, Where{ClassName(list), "_items"}, "an array");
        const Object& array = g_.objects[items.bits];
        // The array may be longer than the list, as a list keeps spare room: size 3 in an array of
        // 4 reads three items. The cast is sound since negative sizes have been refused above.
        if (static_cast<uint32_t>(size) > array.length)
            Fail(sizeValue.offset, "list count " + std::to_string(size) + " exceeds its capacity " +
                                       std::to_string(array.length));
        // Charged before any item is read or room is made, so a list over the budget costs no
        // memory.
        if (static_cast<size_t>(size) > elementsLeft_)
            Fail(sizeValue.offset, "more list items than the file can hold");
        elementsLeft_ -= static_cast<size_t>(size);
        Enter(items.bits, items.offset);
        // With size 0 the array is not looked into, so an empty list accepts an array of any
        // element type.
        if (size > 0) ReadItems(array, static_cast<uint32_t>(size), out, w);
        Leave(items.bits);
        Leave(index);
    }

    void ReadItems(const Object& array, uint32_t size, std::vector<int>& out, const Where& w) {
        if (array.kind != ObjectKind::PrimitiveArray || array.elementType != PrimitiveType::Int32)
            Fail(array.offset, "list '" + std::string(w.field) + "' of " + std::string(w.record) +
                                   " needs an Int32 array, found " + Describe(array));
        out.resize(size);
        // Integer items were not turned into graph values; they are copied straight from the input
        // bytes, four per item, which suits a little-endian machine.
        std::memcpy(out.data(), g_.input.data() + array.begin, size_t{size} * 4);
    }

    // Walks the first `size` elements of an object or string array, null runs included.
    template <typename F>
    void ForEachElement(const Object& array, uint32_t size, const Where& w, F&& f) {
        if (array.kind != ObjectKind::ValueArray)
            Fail(array.offset, "list '" + std::string(w.field) + "' of " + std::string(w.record) +
                                   " needs an array of references, found an array of " +
                                   PrimitiveName(array.elementType));
        // `i` counts stored entries and `seen` the elements they stand for, as a null run is one
        // entry for many. An object followed by a run of 9, read with size 4, yields the object
        // and 3 nulls.
        uint32_t seen = 0;
        for (uint32_t i = 0; i < array.count && seen < size; ++i) {
            const Value& v = g_.values[array.begin + i];
            if (v.kind == ValueKind::NullRun) {
                const auto n = static_cast<uint32_t>(std::min<uint64_t>(v.bits, size - seen));
                for (uint32_t k = 0; k < n; ++k) f(Value{ValueKind::Null, PrimitiveType::None, v.offset, 1});
                seen += n;
            } else {
                f(v);
                ++seen;
            }
        }
    }

    void ReadItems(const Object& array, uint32_t size, std::vector<NullableString>& out, const Where& w) {
        // Makes room by stored entries when they are fewer than the size, so a long null run does
        // not reserve memory up front.
        out.reserve(std::min(size, array.count));
        ForEachElement(array, size, w, [&](const Value& v) {
            // The common case, handled as Assign would but building the string directly in its
            // place in the list. Anything else goes to Assign, which takes null or reports the
            // mismatch.
            if (v.kind == ValueKind::Object && g_.objects[v.bits].kind == ObjectKind::String) {
                const Object& s = g_.objects[v.bits];
                if (s.count > textLeft_)
                    Fail(v.offset, "more text than the file can hold: strings referenced too often");
                textLeft_ -= s.count;
                out.emplace_back(std::in_place, g_.Text(s));
            } else {
                Assign(v, out.emplace_back(), w);  // null, or not a string at all
            }
        });
    }

    template <typename R>
    void ReadItems(const Object& array, uint32_t size, std::vector<R>& out, const Where& w) {
        out.reserve(std::min(size, array.count));
        ForEachElement(array, size, w, [&](const Value& v) {
            if (v.kind == ValueKind::Null) return;  // a null entry holds no record: dropped
            // Unlike a list, a record must carry the expected class name.
            if (v.kind != ValueKind::Object || g_.objects[v.bits].kind != ObjectKind::Class ||
                ClassName(g_.objects[v.bits]) != SaveRecord<R>::name)
                Mismatch(v, w, std::string(SaveRecord<R>::name) + " entries");
            Enter(v.bits, v.offset);
            // The reference to the new entry stays valid, since reading the record fills only the
            // record and adds nothing to `out`.
            ReadRecord(v.bits, out.emplace_back());
        });
    }

    const Graph& g_;
    std::vector<uint8_t>& visit_;  // 0 not yet, 1 being read, 2 read before
    std::vector<int32_t>& bindingAt_;
    std::vector<int32_t>& bindings_;
    // Both budgets cover the whole decode, not one list or string.
    size_t elementsLeft_;
    size_t textLeft_;
};

}  // namespace

SaveData SaveCodec::Decode(std::span<const uint8_t> bytes) {
    // The working memory is kept for the next file, unless this one was unusually large.
    struct Workspace {
        Graph graph;
        Decoder::Memory memory;
    };
    // One workspace per thread, so decodes on different threads do not share memory.
    thread_local Workspace work;
    // A destructor does this so that it also happens when the reader or decoder throws.
    struct Release {
        Workspace& w;
        ~Release() {
            // Drops the view of the caller's bytes, which need not outlive this call.
            w.graph.input = {};
            // More than 65,536 graph values or object states count as unusually large; the
            // workspace is then replaced by an empty one.
            if (w.graph.values.capacity() > (size_t{1} << 16) ||
                w.memory.visit.capacity() > (size_t{1} << 16))
                w = Workspace{};
        }
    } release{work};
    NrbfReader::Read(bytes, work.graph);
    // The result is complete before `release` runs, so clearing the graph cannot touch it.
    return Decoder(work.graph, work.memory).Run();
}

std::vector<uint8_t> SaveCodec::Encode(const SaveData& data) {
    std::vector<uint8_t> out;
    Encode(data, out);
    return out;
}

void SaveCodec::Encode(const SaveData& data, std::vector<uint8_t>& out) {
    // Earlier contents are dropped but the capacity stays, so a caller that saves often can pass
    // the same vector again.
    out.clear();
    out.reserve(16384);
    // `data` must not change during this call: the encoder keeps pointers to its lists and records
    // and views of its strings.
    Encoder(out).Run(data);
}

}  // namespace qm
