#pragma once
// Frame-rate target and screen sleep on the desktop.

#include <SDL.h>

#include "engine/Screen.h"

namespace qm {

class SdlScreen final : public Screen {
public:
    static constexpr int kFallbackRate = 60;

    /// The window whose display decides the default rate; may be null (no window yet).
    void AttachWindow(SDL_Window* window) { window_ = window; ApplyKeepAwake(); }

    /// Zero or negative asks for the display's own rate.
    void SetTargetFrameRate(int framesPerSecond) override { target_ = framesPerSecond > 0 ? framesPerSecond : kPlatformDefault; }
    int TargetFrameRate() const override { return target_; }
    /// The target, or the display's refresh rate (60 when the display does not say).
    int EffectiveFrameRate() const override;
    int DisplayRefreshRate() const;

    /// Keeps the screen saver off while the game runs; applied once video is up.
    void SetKeepAwake(bool keepAwake) override {
        keepAwake_ = keepAwake;
        ApplyKeepAwake();
    }
    bool KeepAwake() const override { return keepAwake_; }

    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override;

private:
    void ApplyKeepAwake() const;

    SDL_Window* window_ = nullptr;
    int target_ = kPlatformDefault;
    bool keepAwake_ = false;
};

}  // namespace qm
