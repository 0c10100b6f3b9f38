/*
 * Turns a SaveData into JSON text and back, with one field list per record type driving both
 * directions. Writing walks the fields in order and appends each value to one string. Reading
 * first builds a document tree through the library's SAX interface, then walks the same field
 * lists and copies each value found into its field, checking type and range. The number form must
 * match on both sides, since exact bits and ordinary numbers can both be plain integers. The first
 * problem throws, so a caller gets no half-filled result.
 */
#include "data/SaveDataJson.h"

#include "data/SaveRecord.h"
#include "engine/Utf8.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using Numbers = SaveDataJson::Numbers;

// ---- Writing ------------------------------------------------------------------------------------

class Writer {
public:
    Writer(Numbers numbers, int indent) : numbers_(numbers), indent_(indent) {}

    std::string Take() { return std::move(out_); }

    // Writes one object by letting the record's own field list call the lambda per field. Overload
    // resolution on Value picks the form for the field's type, and a nested record comes back
    // here, so the recursion follows the shape of the data.
    template <typename R>
    void Record(const R& r) {
        out_ += '{';
        ++depth_;
        bool first = true;
        SaveRecord<R>::Fields(r, [&](std::string_view name, const auto& field) {
            if (!first) out_ += ',';
            first = false;
            NewLine();
            Quote(name);
            out_ += indent_ >= 0 ? ": " : ":";
            Value(field);
        });
        --depth_;
        NewLine();
        out_ += '}';
    }

private:
    // A negative indent drops the line breaks altogether, while 0 keeps them without leading
    // spaces. At depth 2 with indent 2 the next line starts with four spaces.
    void NewLine() {
        if (indent_ < 0) return;
        out_ += '\n';
        out_.append(static_cast<size_t>(depth_ * indent_), ' ');
    }

    template <typename T>
    void Number(T v) {
        // The longest text is that of a double in shortest form, 24 characters as in
        // -2.2250738585072014e-308, so the result needs no overflow check.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }

    template <typename F, typename Bits>
    void Float(F v) {
        // Exact form copies the bit pattern into an unsigned integer of the same width: 1.0f
        // becomes 1065353216. It comes first because NaN, infinities and negative zero need no
        // special case as bits.
        if (numbers_ == Numbers::Exact) {
            Number(std::bit_cast<Bits>(v));
        } else if (std::isnan(v)) {
            out_ += "\"NaN\"";
        } else if (std::isinf(v)) {
            out_ += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        } else if (v == 0 && std::signbit(v)) {
            out_ += "-0.0";  // "-0" would read back as the integer 0
        } else {
            Number(v);  // shortest text that reads back to the same value
        }
    }

    void Quote(std::string_view s) {
        std::string repaired;
        if (!Utf8::IsValid(s)) {
            Utf8::AppendRepaired(repaired, s);
            s = repaired;
        }
        out_ += '"';
        for (const char c : s) {
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static constexpr char kHex[] = "0123456789abcdef";
                        out_ += "\\u00";
                        out_ += kHex[(c >> 4) & 0xF];
                        out_ += kHex[c & 0xF];
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }

    void Value(int v) { Number(v); }
    void Value(float v) { Float<float, uint32_t>(v); }
    void Value(double v) { Float<double, uint64_t>(v); }
    void Value(bool v) { out_ += v ? "true" : "false"; }
    void Value(const DateTime& v) {
        out_ += indent_ >= 0 ? "{\"ticks\": " : "{\"ticks\":";
        Number(v.Ticks());
        out_ += indent_ >= 0 ? ", \"kind\": " : ",\"kind\":";
        Number(static_cast<int>(v.raw >> 62));
        out_ += '}';
    }
    void Value(const NullableString& s) {
        if (s) {
            Quote(*s);
        } else {
            out_ += "null";
        }
    }
    template <typename R>
    requires SavedRecord<R>
    void Value(const R& r) { Record(r); }
    template <typename T>
    void Value(const NullableList<T>& list) {
        // A missing list and an empty one are different states in the save, so they get different
        // text and both survive a round trip.
        if (!list) {
            out_ += "null";
            return;
        }
        if (list->empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        ++depth_;
        // Numbers stay on one line: a list of ints a line each says little.
        const bool flat = std::is_same_v<T, int>;
        for (size_t i = 0; i < list->size(); ++i) {
            if (i > 0) out_ += flat && indent_ >= 0 ? ", " : ",";
            if (!flat) NewLine();
            Value((*list)[i]);
        }
        --depth_;
        if (!flat) NewLine();
        out_ += ']';
    }

    Numbers numbers_;
    int indent_;
    int depth_ = 0;
    std::string out_;
};

// ---- Reading ------------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw std::runtime_error((path.empty() ? std::string("/") : path) + ": " + reason);
}

// Builds the document tree like the library's own parser, except that a number with a fraction or
// exponent keeps its text (as a binary value), so that a float is read from the text itself: going
// through a double first could round twice.
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::string error;

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(number_integer_t v) override { return Add(v); }
    bool number_unsigned(number_unsigned_t v) override { return Add(v); }
    // The parsed double is dropped and the raw text kept. JSON text cannot produce a binary value
    // itself, so in this tree binary marks a number whose digits are still to be read. An integer
    // too large for 64 bits arrives here too.
    bool number_float(number_float_t, const string_t& text) override {
        return Add(Json::binary(std::vector<uint8_t>(text.begin(), text.end())));
    }
    bool string(string_t& v) override { return Add(std::move(v)); }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        // Without this check the second value would overwrite the first in Place. Unique keys are
        // also what lets Reader::Record compare a plain count against the object's size.
        if (stack_.back()->contains(k)) {
            error = "duplicate key \"" + k + "\"";
            return false;
        }
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    // Puts a value where the parser currently stands: as the root when nothing is open, at the end
    // of an open array, or under the last key of an open object. Returns its address inside the
    // tree so that Open can stack it.
    template <typename V>
    Json* Place(V&& v) {
        if (stack_.empty()) {
            root = Json(std::forward<V>(v));
            return &root;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(Json(std::forward<V>(v)));
            return &top.back();
        }
        Json& slot = top[key_];
        slot = Json(std::forward<V>(v));
        return &slot;
    }
    template <typename V>
    bool Add(V&& v) {
        Place(std::forward<V>(v));
        return true;
    }
    // A container on the stack lives inside its parent, which gains no member while it is open.
    bool Open(Json&& container) {
        stack_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    std::vector<Json*> stack_;
    std::string key_;
};

// Fills records from the finished tree. The path grows by one part per level, as in
// /levelData/2/wave, so that a failure names the exact value.
class Reader {
public:
    explicit Reader(Numbers numbers) : numbers_(numbers) {}

    template <typename R>
    void Record(const Json& j, R& out, const std::string& path) {
        if (!j.is_object()) Fail(path, "expected an object for " + std::string(SaveRecord<R>::name));
        size_t known = 0;
        SaveRecord<R>::Fields(out, [&](std::string_view name, auto& field) {
            const auto it = j.find(std::string(name));
            if (it == j.end()) return;
            ++known;
            Value(*it, field, path + "/" + std::string(name));
        });
        // Keys in the object are unique, so a count of matched fields equal to its size proves
        // that none is unknown. With 5 keys and 4 matches, the slower scan below runs to find
        // which key to name in the error; missing keys alone do not trigger it.
        if (known != j.size()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& key = it.key();
                bool found = false;
                SaveRecord<R>::Fields(out, [&](std::string_view name, auto&) { found |= name == key; });
                if (!found)
                    Fail(path, "unknown field \"" + key + "\" in " + std::string(SaveRecord<R>::name));
            }
        }
    }

private:
    static std::string Kind(const Json& j) {
        if (j.is_binary()) return "number";
        return j.type_name();
    }

    void Value(const Json& j, int& out, const std::string& path) {
        // Unsigned goes first because the library's integer test is true for unsigned values as
        // well, and one above the signed 64-bit range would turn negative in the second branch.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT32_MAX)) Fail(path, "integer out of range");
            out = static_cast<int>(u);
        } else if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) Fail(path, "integer out of range");
            out = static_cast<int>(v);
        } else {
            Fail(path, "expected an integer, found " + Kind(j));
        }
    }

    template <typename F, typename Bits>
    F Float(const Json& j, const std::string& path) {
        // Only non-negative integers are taken as bits. For a float the limit is 4294967295, so a
        // larger value is refused rather than cut to its low 32 bits.
        if (numbers_ == Numbers::Exact) {
            if (!j.is_number_unsigned()) Fail(path, "expected the bits of a float as an unsigned integer");
            const auto bits = j.get<uint64_t>();
            if (bits > std::numeric_limits<Bits>::max()) Fail(path, "float bits out of range");
            return std::bit_cast<F>(static_cast<Bits>(bits));
        }
        // Whole values are written without a fraction, 5.0f as 5, so integers must be accepted
        // here. The cast rounds once, straight to the target type.
        if (j.is_number_unsigned()) return static_cast<F>(j.get<uint64_t>());
        if (j.is_number_integer()) return static_cast<F>(j.get<int64_t>());
        if (j.is_binary()) {
            const auto& raw = j.get_binary();
            const char* first = reinterpret_cast<const char*>(raw.data());
            const char* last = first + raw.size();
            F v{};
            const auto r = std::from_chars(first, last, v);
            // The text is read directly as F, so 1e39 is fine for a double but out of range for a
            // float.
            if (r.ec == std::errc::result_out_of_range) Fail(path, "number out of range");
            if (r.ec != std::errc() || r.ptr != last) Fail(path, "bad number");
            return v;
        }
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") return std::numeric_limits<F>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<F>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<F>::infinity();
        }
        Fail(path, "expected a number, found " + Kind(j));
    }
    void Value(const Json& j, float& out, const std::string& path) { out = Float<float, uint32_t>(j, path); }
    void Value(const Json& j, double& out, const std::string& path) {
        out = Float<double, uint64_t>(j, path);
    }

    void Value(const Json& j, bool& out, const std::string& path) {
        if (!j.is_boolean()) Fail(path, "expected true or false, found " + Kind(j));
        out = j.get<bool>();
    }
    void Value(const Json& j, NullableString& out, const std::string& path) {
        if (j.is_null()) {
            out.reset();
        } else if (j.is_string()) {
            out = j.get<std::string>();
        } else {
            Fail(path, "expected a string or null, found " + Kind(j));
        }
    }
    void Value(const Json& j, DateTime& out, const std::string& path) {
        if (!j.is_object() || j.size() != 2 || !j.contains("ticks") || !j.contains("kind"))
            Fail(path, "expected {\"ticks\": N, \"kind\": K}");
        const Json& ticks = j["ticks"];
        const Json& kind = j["kind"];
        // An unsigned count above the signed 64-bit range reads as negative here, so the first
        // comparison refuses it and the cast after it is exact.
        if (!ticks.is_number_integer() || ticks.get<int64_t>() < 0 ||
            static_cast<uint64_t>(ticks.get<int64_t>()) > DateTime::kTickMask)
            Fail(path + "/ticks", "expected a tick count from 0 to 2^62 - 1");
        if (!kind.is_number_integer() || kind.get<int64_t>() < 0 || kind.get<int64_t>() > 2)
            Fail(path + "/kind", "expected 0 (unspecified), 1 (universal) or 2 (local)");
        // Packs both into one word: kind 1 with 5 ticks gives 2^62 + 5. The tick check above keeps
        // the two parts from overlapping.
        out.raw =
            static_cast<uint64_t>(ticks.get<int64_t>()) | (static_cast<uint64_t>(kind.get<int64_t>()) << 62);
    }
    template <typename R>
    requires SavedRecord<R>
    void Value(const Json& j, R& out, const std::string& path) { Record(j, out, path); }
    template <typename T>
    void Value(const Json& j, NullableList<T>& out, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_array()) Fail(path, "expected an array or null, found " + Kind(j));
        // Creates the list even for an empty array, which keeps [] apart from null. It also
        // discards what the field held before.
        out.emplace();
        out->reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Value(j[i], out->emplace_back(), path + "/" + std::to_string(i));
    }

    Numbers numbers_;
};

}  // namespace

std::string SaveDataJson::Write(const SaveData& data, Numbers numbers, int indent) {
    Writer w(numbers, indent);
    w.Record(data);
    std::string out = w.Take();
    if (indent >= 0) out += '\n';
    return out;
}

SaveData SaveDataJson::Read(std::string_view json, Numbers numbers) {
    TreeBuilder tree;
    // A failed parse reports the parser's own message or the duplicate-key message; a wrong value
    // is reported later, by the reader, with its path.
    if (!Json::sax_parse(json.begin(), json.end(), &tree)) {
        throw std::runtime_error(tree.error.empty() ? std::string("invalid JSON") : tree.error);
    }
    SaveData data;
    Reader(numbers).Record(tree.root, data, "");
    return data;
}

}  // namespace qm
