#include "scenes/ComponentFields.h"

namespace qm {

ComponentFields::ComponentFields(const Json& fields) : fields_(fields) {
    if (!fields_.is_object()) throw ContentError("a component must be a JSON object");
    used_.insert("type");
}

const ComponentFields::Json* ComponentFields::Take(const char* key) {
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

void ComponentFields::CheckAllUsed() const {
    std::string unknown;
    for (const auto& [key, value] : fields_.items())
        if (!used_.count(key)) unknown += (unknown.empty() ? "" : ", ") + ("\"" + key + "\"");
    if (!unknown.empty()) throw ContentError("unknown fields " + unknown);
}

}  // namespace qm
