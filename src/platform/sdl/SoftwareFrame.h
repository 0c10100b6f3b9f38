#pragma once
// Where SDL's software renderer draws a frame. It blends fills and pictures quickly only into the
// 32-bit layouts with red in the third byte (XRGB, ARGB: a desktop window's); into another (a web
// page's canvas is XBGR) every blended pixel goes through SDL's generic per-pixel code, several
// times slower. For such an output the frame is drawn into a texture of the desktop's layout and
// copied to the output once at its end, converted on the way: the same pixels, drawn the fast way.

#include <SDL.h>

namespace qm {

class SoftwareFrame {
public:
    /// `outputFormat`: the output surface's pixel format; SDL_PIXELFORMAT_UNKNOWN asks the window.
    SoftwareFrame(SDL_Renderer* renderer, Uint32 outputFormat);
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;
    ~SoftwareFrame();

    /// True when SDL blends into this layout with its own fast code.
    static bool FastLayout(Uint32 format);
    /// True when frames go through a texture (the output's layout is not a fast one).
    bool offscreen() const { return offscreen_; }

    /// Sends the frame's drawing to the texture, sized to the output now (nothing when not offscreen,
    /// or when the caller drew into a target of its own).
    void Begin();
    /// Where drawing goes between targets: the frame's texture, or the output (nullptr).
    SDL_Texture* target() const { return active_ ? texture_ : nullptr; }
    /// Copies the frame to the output and draws there again.
    void End();

private:
    SDL_Renderer* renderer_;
    bool offscreen_ = false;
    bool active_ = false;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace qm
