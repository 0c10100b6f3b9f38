#pragma once

#include "engine/Screen.h"

namespace qm {

/// Records what the game asks of the screen; the headless run keeps its own fixed step.
class HeadlessScreen final : public Screen {
public:
    /// The rate a phone picks when the app asks for none.
    static constexpr int kDefaultRate = 30;

    void SetTargetFrameRate(int framesPerSecond) override {
        target_ = framesPerSecond > 0 ? framesPerSecond : kPlatformDefault;
    }
    int TargetFrameRate() const override { return target_; }
    int EffectiveFrameRate() const override { return target_ > 0 ? target_ : kDefaultRate; }

    void SetKeepAwake(bool keepAwake) override { keepAwake_ = keepAwake; }
    bool KeepAwake() const override { return keepAwake_; }
    /// Only recorded: the settings switch can be driven and read back headless.
    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool Fullscreen() const override { return fullscreen_; }

private:
    int target_ = kPlatformDefault;
    bool keepAwake_ = false;
    bool fullscreen_ = false;
};

}  // namespace qm
