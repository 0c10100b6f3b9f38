/*
 * Answers frame-rate, fullscreen and screen-saver requests through SDL, with a fixed rate when the
 * display gives none.
 */
#include "platform/sdl/SdlScreen.h"

#include "platform/sdl/SdlWindow.h"

namespace qm {

int SdlScreen::DisplayRefreshRate() const {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return kFallbackRate;
    // Without a window display 0 is asked, and a failed index lookup (negative) also becomes 0
    // below.
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0)
        return kFallbackRate;
    return mode.refresh_rate;
}

void SdlScreen::SetFullscreen(bool fullscreen) { SdlWindow::SetFullscreen(window_, fullscreen); }

bool SdlScreen::Fullscreen() const { return SdlWindow::IsFullscreen(window_); }

int SdlScreen::EffectiveFrameRate() const { return target_ > 0 ? target_ : DisplayRefreshRate(); }

void SdlScreen::ApplyKeepAwake() const {
    // Nothing is lost here: keepAwake_ stays stored and AttachWindow applies it again.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (keepAwake_)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace qm
