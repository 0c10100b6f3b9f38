#pragma once
// The desktop frame loop: window events and input in, one game step, drawing, an optional
// screenshot, present, pacing. What a frame steps and draws comes in as hooks, so the same loop runs
// the game, the render benchmark and the window smoke test.

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrameTimeLog.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlRenderer2D.h"
#include "platform/sdl/SdlWindow.h"

namespace qm {

class SdlScreen;

struct SdlOptions {
    SdlWindowOptions window;
    /// Write a PNG of the last frame to this path and stop after `frames` frames.
    std::string screenshot;
    /// Stop after this many frames; -1 runs until the window is closed.
    long frames = -1;
    /// Open the sound device (off for screenshots and benchmarks).
    bool audio = true;
    /// Advance exactly 1/60 s per frame and draw without waiting, so a screenshot after N frames
    /// always shows the same moment. Screenshots turn it on.
    bool fixedStep = false;
    /// Start with the frame-time overlay shown (F3 toggles it).
    bool showFps = false;
    /// Print each frame's time (start to the next frame's start, waits included) to standard output
    /// as "QM-FRAME-TIMES [ms,...]" lines of kFrameTimeLine frames, so runs can be compared.
    bool frameTimes = false;
    /// Someone else paces the frames (the browser's animation frames): RunFrame never waits.
    bool externalPacing = false;
    /// Open the window where it was last time and keep its place at the end (WindowPlacement);
    /// off for pictures and scripted runs, which want their own size.
    bool rememberPlacement = false;
    /// With frameTimes or alone: write the times to this file, one a line, instead.
    std::string frameTimesFile;
};

class SdlFrontEnd {
public:
    static constexpr size_t kFrameTimeLine = 60;

    struct Hooks {
        /// Advance the game by this much real time.
        std::function<void(double realDelta)> step;
        /// Queue the frame's drawing; the letterbox is that of the window's output now.
        std::function<void(SdlRenderer2D&, const Letterbox&, double realTime)> draw;
        /// Mouse, window and other events, positions in window points (see SdlWindow::PointToPixels).
        std::function<void(const SDL_Event&)> input;
        /// A key by its lower-case SDL name ("space", "escape", "1"); true when something used it.
        std::function<bool(const std::string& key)> key;
        /// The window was minimised (true) or restored (false).
        std::function<void(bool paused)> pause;
    };

    /// Opens the window (and, when asked, the sound device). nullptr with the one-line message in
    /// `error` when there is no display.
    static std::unique_ptr<SdlFrontEnd> Create(const SdlOptions& options, std::string& error);
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;
    ~SdlFrontEnd();

    /// Frames until the window closes or the frame limit is reached. 0, or 1 when the screenshot
    /// could not be written.
    int Run(const Hooks& hooks);
    /// One frame, `delta` seconds long when given (else by the clock, or 1/60 s with fixedStep);
    /// false once the loop should end.
    bool RunFrame(const Hooks& hooks, std::optional<double> delta = std::nullopt);
    /// Draws the current state again, without a step, and writes it as PNG. False (logged) on failure.
    bool SaveScreenshot(const Hooks& hooks, const std::string& path);
    void RequestQuit() { quit_ = true; }

    /// Paces to the screen's effective frame rate (the display's by default).
    void AttachScreen(SdlScreen* screen);

    SdlWindow& window() { return *window_; }
    SdlRenderer2D& renderer() { return *renderer_; }
    FontLibrary& fonts() { return *fonts_; }
    SdlAudioBackend& audio() { return audio_; }
    const SdlOptions& options() const { return options_; }
    uint64_t frameCount() const { return frames_; }
    double realTime() const { return realTime_; }
    bool screenshotWritten() const { return screenshotWritten_; }

    static std::string KeyName(SDL_Keycode key);

private:
    SdlFrontEnd() = default;
    void HandleEvent(const SDL_Event& event, const Hooks& hooks);
    void Draw(const Hooks& hooks);
    bool Capture(const std::string& path);
    void RecordFrameTime(uint64_t startTicks);

    SdlOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlRenderer2D> renderer_;
    SdlAudioBackend audio_;
    SdlScreen* screen_ = nullptr;
    FramePacer pacer_;
    std::unique_ptr<FrameTimeLog> frameTimeLog_;
    uint64_t frames_ = 0;
    double realTime_ = 0;
    bool quit_ = false;
    bool screenshotWritten_ = false;
    bool screenshotFailed_ = false;
    std::vector<double> frameTimes_;
    uint64_t lastFrameStart_ = 0;
};

}  // namespace qm
