#include "data/ConfigJsonReader.h"

#include <charconv>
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
        // Stored as a double that holds the float exactly, so readers narrowing it lose nothing.
        return Put(Json(static_cast<double>(ConfigJsonReader::FloatFromLiteral(literal, value))));
    }
    bool string(Json::string_t& value) { return Put(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }  // text input never yields binary values
    bool start_object(std::size_t) {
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
        error = ex.what();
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
};

}  // namespace

float ConfigJsonReader::FloatFromLiteral(std::string_view literal, double fallback) {
    float value = 0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (ec == std::errc() && end == literal.data() + literal.size()) return value;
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
