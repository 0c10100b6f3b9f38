#pragma once
// The desktop window: resizable, high-DPI aware, showing the 720 x 1280 portrait canvas letterboxed
// and scaled in whatever size the player gives it.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Letterbox.h"
#include "platform/sdl/WindowPlacement.h"

namespace qm {

struct SdlWindowOptions {
    std::string title = "Quarantine Merge";
    int width = 0;   ///< window points; 0 fits a portrait window to the display
    int height = 0;
    bool software = false;  ///< SDL's software renderer instead of the accelerated one
    bool vsync = true;
    bool hidden = false;
    /// As many pixels as the screen has (a HiDPI drawable); off where the software renderer draws
    /// into a surface of the window's size in points (the web page's canvas).
    bool highDpi = true;
    /// The window class (X11's WM_CLASS, Wayland's app id): the desktop entry's StartupWMClass, so
    /// that a dock ties the window to its launcher.
    std::string className = "quarantine-merge";
    /// A PNG shown as the window's icon; empty: none.
    std::string iconPath;
    /// Where the window was last time; used when it still lies on a display and no size was asked for.
    std::optional<WindowPlacement> place;
    bool fullscreen = false;
};

class SdlWindow {
public:
    /// nullptr with a one-line reason in `error` when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);
    /// What the game prints when it cannot open a window.
    static std::string NoDisplayMessage(const std::string& reason);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool IsSoftware() const { return software_; }
    std::string RendererName() const;

    /// Drawable size in pixels; larger than the window size on high-DPI screens.
    void OutputSize(int& width, int& height) const;
    /// The portrait canvas fitted into the output.
    Letterbox CanvasBox() const;
    /// Converts a mouse position in window points to output pixels.
    Vec2 PointToPixels(float x, float y) const;
    void Present() { SDL_RenderPresent(renderer_); }

    /// Fullscreen on the window's display at the desktop's resolution, or back to the window.
    static void SetFullscreen(SDL_Window* window, bool fullscreen);
    static bool IsFullscreen(SDL_Window* window);
    void ToggleFullscreen() { SetFullscreen(window_, !IsFullscreen(window_)); }
    /// Follows the windowed size and place from the window's events (a fullscreen window has none).
    void Track(const SDL_Event& event);
    /// The windowed size and place, and whether the window is fullscreen now.
    WindowPlacement Placement() const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool ownsVideo_ = false;
    WindowPlacement windowed_;  ///< the inside's place and size while windowed
    int borderTop_ = 0;
    int borderLeft_ = 0;
};

}  // namespace qm
