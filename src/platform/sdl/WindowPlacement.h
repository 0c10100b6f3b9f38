#pragma once
// Where the window was and how big, and whether it was fullscreen: kept in a small file of its own
// beside the save (window.json), so that a window comes back as the player left it. The size and
// place are the windowed ones even when the window closed fullscreen.

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct WindowPlacement {
    static constexpr const char* kFileName = "window.json";

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    /// Nothing for text that is no placement, or one no window can have (sizes out of 180 to 16384).
    static std::optional<WindowPlacement> Parse(std::string_view text);
    std::string ToJson() const;

    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace qm
