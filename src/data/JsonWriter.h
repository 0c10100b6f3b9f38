#pragma once
// Writes compact JSON text. Floats are written as the shortest text that reads back to the same
// 32-bit float (0.1f is "0.1", not the double expansion nlohmann would print).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view value);
    JsonWriter& Float(float value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    /// Inserts ready-made JSON text as one value.
    JsonWriter& Raw(std::string_view json);

    const std::string& Text() const { return out_; }

    /// Shortest round-trip text of a float; infinities as 1e999 / -1e999, which read back as such.
    static std::string FormatFloat(float value);
    /// A JSON string literal, quotes included.
    static std::string Quote(std::string_view text);

private:
    std::string out_;
    std::vector<bool> hasItems_;  // per open container: whether a comma is due
    bool afterKey_ = false;

    void BeforeValue();
};

}  // namespace qm
