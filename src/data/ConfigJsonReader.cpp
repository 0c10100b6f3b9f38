#include "data/ConfigJsonReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kTypicalMembers = 10;
constexpr std::size_t kTypicalElements = 4;

class TreeBuilder {
public:
    Json root;
    std::string error;

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t& literal) {
        const std::optional<float> f = ConfigJsonReader::FloatFromLiteral(literal, value);
        if (!f) return Refuse("the number " + literal + " does not fit a 32-bit float");
        // Stored as a double that holds the float exactly, so readers narrowing it lose nothing.
        return Put(Json(static_cast<double>(*f)));
    }
    bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }  // text input never yields binary values
    bool start_object(std::size_t) {
        if (open_.size() >= ConfigJsonReader::kMaxDepth) return RefuseDepth();
        Json* slot = Slot();
        *slot = Json::object();
        // Room for a typical record up front saves the vector's growth steps (most of the parse is
        // allocation).
        slot->get_ref<Json::object_t&>().reserve(kTypicalMembers);
        open_.push_back(slot);
        return true;
    }
    bool key(Json::string_t& name) {
        // Appended without the map's uniqueness check: duplicates stay, in document order.
        auto& members = open_.back()->get_ref<Json::object_t&>();
        members.emplace_back(std::move(name), Json());
        keySlot_ = &members.back().second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (open_.size() >= ConfigJsonReader::kMaxDepth) return RefuseDepth();
        Json* slot = Slot();
        *slot = Json::array();
        slot->get_ref<Json::array_t&>().reserve(kTypicalElements);  // a zombie group has three
        open_.push_back(slot);
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        if (error.empty()) error = ex.what();
        return false;
    }

private:
    std::vector<Json*> open_;  // the containers being filled, innermost last
    Json* keySlot_ = nullptr;  // the member value prepared by the last key()

    Json* Slot() {
        if (open_.empty()) return &root;
        Json& top = *open_.back();
        if (top.is_array()) {
            auto& elements = top.get_ref<Json::array_t&>();
            elements.emplace_back();
            return &elements.back();
        }
        return keySlot_;
    }
    bool Put(Json value) {
        *Slot() = std::move(value);
        return true;
    }
    bool Refuse(const std::string& reason) {
        error = PlaceText() + ": " + reason;
        return false;
    }
    bool RefuseDepth() {
        // The reason first: the place is as long as the nesting.
        error = "nested deeper than " + std::to_string(ConfigJsonReader::kMaxDepth) + " levels, at " + PlaceText();
        return false;
    }
    /// Where the value being read goes: the open containers' current members, outermost first.
    std::string PlaceText() const {
        std::string out;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Json& c = *open_[i];
            const bool innermost = i + 1 == open_.size();
            if (c.is_array()) {
                const std::size_t n = c.get_ref<const Json::array_t&>().size();
                out += '[' + std::to_string(innermost || n == 0 ? n : n - 1) + ']';
            } else if (const auto& members = c.get_ref<const Json::object_t&>(); !members.empty()) {
                if (!out.empty()) out += '.';
                out += KeyText(members.back().first);
            }
        }
        return out.empty() ? "document" : out;
    }
    static std::string KeyText(const std::string& key) {
        const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_';
        });
        return plain ? key : Json(key).dump(-1, ' ', true, Json::error_handler_t::replace);
    }
};

}  // namespace

std::optional<float> ConfigJsonReader::FloatFromLiteral(std::string_view literal, double fallback) {
    float value = 0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (ec == std::errc() && end == literal.data() + literal.size()) return value;
    // Out of range either way: too large is refused, too small rounds to zero or a denormal.
    if (!(std::fabs(fallback) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(fallback);
}

ConfigJsonReader::Result ConfigJsonReader::Read(std::string_view text) {
    TreeBuilder builder;
    Result result;
    if (Json::sax_parse(text, &builder)) {
        result.document = std::move(builder.root);
    } else {
        result.error = builder.error.empty() ? "not valid JSON" : builder.error;
    }
    return result;
}

}  // namespace qm
