#pragma once
// The game in a window: the frame loop (SdlFrontEnd) around a running world, which it draws
// (ScenePainter), feeds the mouse (PointerRouter, then the camera's pan-and-zoom control) and the
// keyboard (key bindings the game provides), and lets play sound (SdlAudioBackend). The application
// object stays with the caller; SdlGame only needs the hooks below.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/FrameTimeOverlay.h"
#include "platform/sdl/PinchZoom.h"
#include "platform/sdl/ScenePainter.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace qm {

class PointerRouter;
class SdlServices;
class World;

class SdlGame {
public:
    struct Hooks {
        World* world = nullptr;
        PointerRouter* pointer = nullptr;
        /// One frame of the game, this many real seconds long.
        std::function<void(double realDelta)> frame;
        /// A key by its lower-case SDL name ("space", "escape", "1", "keypad +"); true when bound.
        std::function<bool(const std::string& key)> key;
        /// The window was minimised (true) or restored (false).
        std::function<void(bool paused)> pause;
        /// The run should end now (a fatal error, a quit signal).
        std::function<bool()> stop;
    };

    /// Opens the window, fonts and sound. nullptr with a one-line message in `error` (that suggests
    /// --headless) when there is no display. `services` may be null; when given, its screen paces
    /// the frames and its resources hold the pictures folder.
    static std::unique_ptr<SdlGame> Create(const SdlOptions& options, SdlServices* services, Hooks hooks,
                                           std::string& error);
    SdlGame(const SdlGame&) = delete;
    SdlGame& operator=(const SdlGame&) = delete;
    ~SdlGame();

    /// Frames until the window is closed, `stop` says so or the frame limit is reached (then the
    /// screenshot is written when asked). 0, or 1 when the screenshot could not be written.
    int Run();
    /// One frame of exactly `realDelta` seconds (scripted runs), else as long as the clock says (a
    /// loop the browser paces); false once the window closed.
    bool Frame(std::optional<double> realDelta);
    /// Draws the current state and writes it as PNG.
    bool SaveScreenshot(const std::string& path);

    SdlFrontEnd& frontEnd() { return *frontEnd_; }
    ScenePainter& painter() { return *painter_; }

private:
    SdlGame() = default;
    void OnInput(const SDL_Event& event);
    Vec2 MousePixels(float x, float y) const;
    void SyncScreen();

    Hooks hooks_;
    std::unique_ptr<SdlFrontEnd> frontEnd_;
    std::unique_ptr<ScenePainter> painter_;
    SdlFrontEnd::Hooks loop_;
    FrameTimeOverlay overlay_;
    PinchZoom pinch_;
    double lastDrawTime_ = -1;
};

/// Create and Run together: prints the no-display message and returns 1 when there is no window.
int RunSdlGame(const SdlOptions& options, SdlServices* services, SdlGame::Hooks hooks);

}  // namespace qm
