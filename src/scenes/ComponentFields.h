#pragma once
// The fields of one component in scene content, read by its reader. An absent field (or null) keeps
// the component's default; a value of the wrong kind throws. A reader ends with CheckAllUsed, so a
// misspelt field name is a content error instead of a silently ignored value. SceneContent adds the
// content path to the message.

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"

namespace qm {

class ComponentFields {
public:
    using Json = nlohmann::ordered_json;

    explicit ComponentFields(const Json& fields);

    /// The value of `key`, now counted as read; null when it is absent or null.
    const Json* Take(const char* key);

    template <typename T>
    void Read(const char* key, T& out) {
        const Json* value = Take(key);
        if (!value) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (!value->is_boolean()) throw ContentError(std::string("\"") + key + "\" must be true or false");
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!value->is_number()) throw ContentError(std::string("\"") + key + "\" must be a number");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value->is_string()) throw ContentError(std::string("\"") + key + "\" must be a text");
        }
        out = value->get<T>();
    }
    /// A text field, or nothing.
    const std::string* Text(const char* key);
    /// An array of texts; empty when absent.
    std::vector<std::string> Texts(const char* key);

    /// Throws ContentError naming the fields no one read.
    void CheckAllUsed() const;

private:
    const Json& fields_;
    std::set<std::string> used_;
};

}  // namespace qm
