/*
 * Reads one component's JSON fields strictly. Each lookup goes through Take, which records the
 * key; the typed readers then check the value's kind and throw ContentError with the key and the
 * value found. CheckAllUsed compares the recorded keys with those present, so it must run after
 * the last read, or fields still to be read count as unknown.
 */
#include "scenes/ComponentFields.h"

#include <algorithm>

namespace qm {

// Only a reference to the JSON is kept, so the JSON must outlive this reader and the pointers it
// returns.
ComponentFields::ComponentFields(const Json& fields) : fields_(fields) {
    if (!fields_.is_object()) throw ContentError("a component must be a JSON object");
    // The type name is not one of the component's own fields, so it is marked as read from the
    // start.
    used_.insert("type");
}

const ComponentFields::Json* ComponentFields::Take(const char* key) {
    // Recorded before the lookup, so a field that is present but null also counts as read.
    used_.insert(key);
    auto it = fields_.find(key);
    if (it == fields_.end() || it->is_null()) return nullptr;
    return &*it;
}

const std::string* ComponentFields::Text(const char* key) {
    const Json* value = Take(key);
    if (!value) return nullptr;
    if (!value->is_string()) throw ContentError(std::string("\"") + key + "\" must be a text, found " + value->dump());
    return value->get_ptr<const std::string*>();
}

std::vector<std::string> ComponentFields::Texts(const char* key) {
    const Json* value = Take(key);
    if (!value) return {};
    if (!value->is_array()) throw ContentError(std::string("\"") + key + "\" must be an array, found " + value->dump());
    std::vector<std::string> out;
    for (const auto& element : *value) {
        if (!element.is_string())
            throw ContentError(std::string("\"") + key + "\" must hold texts, found " + element.dump());
        out.push_back(element.get<std::string>());
    }
    return out;
}

Vec2 ComponentFields::ToVec2(const Json& value, const char* key) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw ContentError(std::string("\"") + key + "\" must be [x, y], found " + value.dump());
    return {value[0].get<float>(), value[1].get<float>()};
}

Vec3 ComponentFields::ToVec3(const Json& value, const char* key) {
    // The size is tested before elements are indexed, since indexing a const JSON array past its
    // end is undefined. Two numbers give z = 0.
    const bool ok = value.is_array() && (value.size() == 2 || value.size() == 3) &&
                    std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) throw ContentError(std::string("\"") + key + "\" must be [x, y] or [x, y, z], found " + value.dump());
    return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
}

Color ComponentFields::ToColor(const Json& value, const char* key) {
    const std::string bad = std::string("\"") + key + "\" must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " + value.dump();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // All digits are checked first because stoi would stop at a bad second digit without an
        // error, reading "1G" as 1.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw ContentError(bad);
        // "#3C78DC" gives 60, 120, 220 and, having no fourth pair, alpha 255.
        auto byte = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
        return Color::Rgb(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
    }
    if (value.is_array() && value.size() == 4 &&
        std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    throw ContentError(bad);
}

void ComponentFields::CheckAllUsed() const {
    std::string unknown;
    // Gathers every unknown name before throwing, so one error lists them all.
    for (const auto& [key, value] : fields_.items())
        if (!used_.count(key)) unknown += (unknown.empty() ? "" : ", ") + ("\"" + key + "\"");
    if (!unknown.empty()) throw ContentError("unknown fields " + unknown);
}

}  // namespace qm
