/*
 * Converts a window placement to and from JSON. Parse is all or nothing: a missing, mistyped or
 * out-of-range number rejects the whole text, so callers never get a half-filled placement.
 */
#include "platform/sdl/WindowPlacement.h"

#include <nlohmann/json.hpp>

namespace qm {
namespace {
constexpr int kMinSize = 180;
constexpr int kMaxSize = 16384;
constexpr int kMaxOffset = 1 << 20;
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Parse(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which fails the object test
    // below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    WindowPlacement p;
    const auto whole = [&doc](const char* key, int& out, int low, int high) {
        const auto it = doc.find(key);
        if (it == doc.end() || !it->is_number_integer()) return false;
        // Read as 64 bits so the range test comes before narrowing: 4294967496 would otherwise
        // become 200 and pass as a width.
        const auto value = it->get<int64_t>();
        if (value < low || value > high) return false;
        out = static_cast<int>(value);
        return true;
    };
    if (!whole("x", p.x, -kMaxOffset, kMaxOffset) || !whole("y", p.y, -kMaxOffset, kMaxOffset) ||
        !whole("width", p.width, kMinSize, kMaxSize) || !whole("height", p.height, kMinSize, kMaxSize))
        return std::nullopt;
    const auto full = doc.find("fullscreen");
    // Fullscreen may be absent and then stays false, but a value of another type is refused.
    if (full != doc.end()) {
        if (!full->is_boolean()) return std::nullopt;
        p.fullscreen = full->get<bool>();
    }
    return p;
}

std::string WindowPlacement::ToJson() const {
    nlohmann::ordered_json doc;
    doc["x"] = x;
    doc["y"] = y;
    doc["width"] = width;
    doc["height"] = height;
    doc["fullscreen"] = fullscreen;
    return doc.dump() + "\n";
}

}  // namespace qm
