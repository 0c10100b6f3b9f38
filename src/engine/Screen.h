#pragma once

namespace qm {

/// Frame pacing and screen sleep of the device.
class Screen {
public:
    /// Target meaning "whatever the platform does by default".
    static constexpr int kPlatformDefault = -1;

    virtual ~Screen() = default;

    /// Frames per second to aim for; zero or negative asks for the platform's default.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    /// The requested target, kPlatformDefault when none was asked for.
    virtual int TargetFrameRate() const = 0;
    /// The rate actually aimed for: the target, or the platform's default for it.
    virtual int EffectiveFrameRate() const = 0;

    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual bool KeepAwake() const = 0;

    /// The whole screen for the game (a desktop window), or back to a window. A screen that is
    /// always whole (a phone) keeps saying false and ignores it.
    virtual void SetFullscreen(bool) {}
    virtual bool Fullscreen() const { return false; }
};

}  // namespace qm
