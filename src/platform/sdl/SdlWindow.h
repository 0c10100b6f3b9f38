#pragma once
// The desktop window: resizable, high-DPI aware, showing the 720 x 1280 portrait canvas letterboxed
// and scaled in whatever size the player gives it.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Letterbox.h"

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

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool ownsVideo_ = false;
};

}  // namespace qm
