#pragma once
// The fields of one component in scene content, read by its reader. An absent field (or null) keeps
// the component's default; a value of the wrong kind throws. A reader ends with CheckAllUsed, so a
// misspelt field name is a content error instead of a silently ignored value. SceneContent adds the
// content path to the message.

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace qm {

class ComponentFields {
public:
    using Json = nlohmann::ordered_json;

    explicit ComponentFields(const Json& fields);

    /// The value of `key`, now counted as read; null when it is absent or null.
    const Json* Take(const char* key);

    /// Numbers, flags, texts; [x, y] for Vec2; [x, y] or [x, y, z] for Vec3; "#RRGGBB", "#RRGGBBAA"
    /// or [r, g, b, a] (0 to 1) for Color.
    template <typename T>
    void Read(const char* key, T& out) {
        if (const Json* value = Take(key)) Convert(*value, key, out);
    }
    /// One value as Read takes it; `key` names it in messages.
    template <typename T>
    static void Convert(const Json& value, const char* key, T& out) {
        if constexpr (std::is_same_v<T, Vec2>) {
            out = ToVec2(value, key);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            out = ToVec3(value, key);
        } else if constexpr (std::is_same_v<T, Color>) {
            out = ToColor(value, key);
        } else {
            if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean()) throw ContentError(std::string("\"") + key + "\" must be true or false");
            } else if constexpr (std::is_arithmetic_v<T>) {
                if (!value.is_number()) throw ContentError(std::string("\"") + key + "\" must be a number");
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) throw ContentError(std::string("\"") + key + "\" must be a text");
            }
            out = value.get<T>();
        }
    }
    /// A text that names one of `choices`.
    template <typename E>
    void ReadEnum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> choices) {
        ReadChoice(key, out, choices);
    }
    /// The same for any list of (name, value) pairs.
    template <typename E, typename Choices>
    void ReadChoice(const char* key, E& out, const Choices& choices) {
        const std::string* text = Text(key);
        if (!text) return;
        std::string known;
        for (const auto& [name, value] : choices) {
            if (*text == name) {
                out = value;
                return;
            }
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        throw ContentError(std::string("\"") + key + "\" must be one of " + known + ", found \"" + *text + "\"");
    }
    /// A text field, or nothing.
    const std::string* Text(const char* key);
    /// An array of texts; empty when absent.
    std::vector<std::string> Texts(const char* key);

    /// Throws ContentError naming the fields no one read.
    void CheckAllUsed() const;

    static Vec2 ToVec2(const Json& value, const char* key);
    static Vec3 ToVec3(const Json& value, const char* key);
    static Color ToColor(const Json& value, const char* key);

private:
    const Json& fields_;
    std::set<std::string> used_;
};

}  // namespace qm
