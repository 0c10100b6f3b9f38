/*
 * Runs the frame loop around the caller's hooks. RunFrame drains the SDL events through
 * HandleEvent, steps the game, draws, captures the screenshot if this is the last frame, presents
 * and then waits for the next frame. Create builds the parts in order of dependence, window,
 * fonts, renderer, then sound, and the destructor takes them down with sound first and the window
 * last. quit_ is the shared stop signal: the window's close event or RequestQuit sets it, and
 * RunFrame checks it after the events and again after the step.
 */
#include "platform/sdl/SdlFrontEnd.h"


#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Log.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlScreen.h"

namespace qm {

// Works on its own copy of the options, so the screenshot adjustments leave the caller's
// untouched. A failure returns nullptr with error filled, and the half-built object is destroyed
// with its later members still null.
std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const SdlOptions& options, std::string& error) {
    std::unique_ptr<SdlFrontEnd> self(new SdlFrontEnd());
    self->options_ = options;
    if (!options.screenshot.empty()) {
        self->options_.fixedStep = true;
        // Without a limit (-1) there would be no last frame, and so no moment at which the picture
        // is taken.
        if (self->options_.frames < 1) self->options_.frames = 1;
        // Pixel-exact screenshots: the canvas at its own size, drawn in software.
        if (self->options_.window.width <= 0) self->options_.window.width = 720;
        if (self->options_.window.height <= 0) self->options_.window.height = 1280;
        self->options_.window.software = true;
    }
    if (!self->options_.frameTimesFile.empty()) {
        self->frameTimeLog_ = std::make_unique<FrameTimeLog>(self->options_.frameTimesFile);
        if (!self->frameTimeLog_->ok()) {
            error = "qm: cannot write the frame times to '" + self->options_.frameTimesFile + "'";
            return nullptr;
        }
    }
    std::string reason;
    self->window_ = SdlWindow::Open(self->options_.window, reason);
    if (!self->window_) {
        error = SdlWindow::NoDisplayMessage(reason);
        return nullptr;
    }
    self->fonts_ = std::make_unique<FontLibrary>();
    self->fonts_->LoadDefaults();
    self->renderer_ = std::make_unique<SdlRenderer2D>(self->window_->renderer(), self->fonts_.get());
    if (self->options_.audio) {
        // The result of Open is not needed: without a device the clips are still registered with
        // their lengths.
        self->audio_.Open();
        self->audio_.AddSynthesisedClips();
    }
    return self;
}

SdlFrontEnd::~SdlFrontEnd() {
    // Closed by hand because members are destroyed only after this body, and the SDL_WasInit test
    // below needs the audio subsystem already given back.
    audio_.Close();
    renderer_.reset();  // textures go before the renderer that owns them
    fonts_.reset();
    window_.reset();
    // Nothing else uses SDL now: let it release what it set up on the way (its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The screen is borrowed, not owned. RunFrame asks it for the frame rate, so it has to outlive the
// loop or be detached with nullptr.
void SdlFrontEnd::AttachScreen(SdlScreen* screen) {
    screen_ = screen;
    if (screen_) screen_->AttachWindow(window_->window());
}

std::string SdlFrontEnd::KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void SdlFrontEnd::HandleEvent(const SDL_Event& event, const Hooks& hooks) {
    switch (event.type) {
        // Only marks the end; RunFrame still handles the events left in the queue before it stops.
        case SDL_QUIT: quit_ = true; return;
        case SDL_WINDOWEVENT:
            window_->Track(event);
            // A minimised window is the desktop's "in the background"; losing focus is not.
            if (hooks.pause && event.window.event == SDL_WINDOWEVENT_MINIMIZED) hooks.pause(true);
            if (hooks.pause && event.window.event == SDL_WINDOWEVENT_RESTORED) hooks.pause(false);
            if (hooks.input) hooks.input(event);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            if (hooks.pause) hooks.pause(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            if (hooks.pause) hooks.pause(false);
            return;
        case SDL_KEYDOWN: {
            // Auto-repeat is dropped, so a held key reaches the hook once and holding F11 does not
            // keep flipping the window.
            if (event.key.repeat) return;
            // Fullscreen is the window's own, as on every desktop: no driver script sees these keys.
            const SDL_Keycode sym = event.key.keysym.sym;
            if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT))) {
                window_->ToggleFullscreen();
                return;
            }
            if (hooks.key) hooks.key(KeyName(sym));
            return;
        }
        default:
            if (hooks.input) hooks.input(event);
    }
}

// Collects times in frameTimes_ and prints them in batches of kFrameTimeLine. The first call has
// no earlier start to measure from, so the first line of 60 times appears on the 61st call. A last
// batch of fewer than 60 is not printed.
void SdlFrontEnd::RecordFrameTime(uint64_t startTicks) {
    // From one frame's start to the next: the work, the present and whatever the pacing (or the
    // browser) made the frame wait, as the overlay shows it.
    const uint64_t previous = lastFrameStart_;
    lastFrameStart_ = startTicks;
    if (previous == 0) return;
    // Ticks become milliseconds through the counter's frequency: 16667 ticks at 1000000 per second
    // are 16.667 ms.
    const double ms = 1000.0 * static_cast<double>(startTicks - previous) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    frameTimes_.push_back(ms);
    if (frameTimes_.size() < kFrameTimeLine) return;
    std::string line = "QM-FRAME-TIMES [";
    char number[32];
    for (size_t i = 0; i < frameTimes_.size(); ++i) {
        std::snprintf(number, sizeof number, "%s%.3f", i ? "," : "", frameTimes_[i]);
        line += number;
    }
    std::puts((line + "]").c_str());
    // Flushed at once so that a program reading through a pipe sees the line while the run goes
    // on.
    std::fflush(stdout);
    frameTimes_.clear();
}

bool SdlFrontEnd::RunFrame(const Hooks& hooks, std::optional<double> delta) {
    const uint64_t startTicks = SDL_GetPerformanceCounter();
    // The file takes precedence: when it is set, no lines go to standard output even with
    // frameTimes on.
    if (frameTimeLog_)
        frameTimeLog_->FrameStart(startTicks, SDL_GetPerformanceFrequency());
    else if (options_.frameTimes)
        RecordFrameTime(startTicks);
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, hooks);
    if (quit_) return false;

    // A given delta wins over fixedStep, which wins over the clock. The steps add up in realTime_,
    // so 90 fixed frames make 1.5 s whatever they really took.
    const double step = delta ? *delta : (options_.fixedStep ? 1.0 / 60.0 : pacer_.Tick());
    realTime_ += step;
    if (hooks.step) hooks.step(step);
    if (quit_) return false;  // the game itself may end the run

    Draw(hooks);
    ++frames_;
    // frames_ already includes this frame, so a limit of 1 ends after the first one. A limit of 0
    // also draws one frame, and a negative limit never ends the run.
    const bool last = options_.frames >= 0 && static_cast<long>(frames_) >= options_.frames;
    if (last && !options_.screenshot.empty()) {
        screenshotWritten_ = Capture(options_.screenshot);
        screenshotFailed_ = !screenshotWritten_;
    }
    window_->Present();
    if (last) return false;
    // Fixed steps, a given delta and outside pacing all skip the wait. The rate is asked for anew
    // each frame, so a changed setting takes effect on the next wait.
    if (!options_.fixedStep && !delta && !options_.externalPacing) {
        pacer_.SetTargetRate(screen_ ? screen_->EffectiveFrameRate() : SdlScreen::kFallbackRate);
        pacer_.Wait();
    }
    return true;
}

void SdlFrontEnd::Draw(const Hooks& hooks) {
    renderer_->BeginFrame(Color{0, 0, 0, 1});
    if (hooks.draw) hooks.draw(*renderer_, window_->CanvasBox(), realTime_);
    renderer_->EndFrame();
}

bool SdlFrontEnd::Capture(const std::string& path) {
    // Read back before presenting: a presented buffer's contents are undefined.
    const bool ok = Screenshot::Save(window_->renderer(), path);
    if (ok) LogInfo("screenshot: wrote " + path);
    return ok;
}

// Leaves realTime_, frames_ and the screenshot flags alone, so a picture taken this way neither
// moves the game on nor changes what Run returns.
bool SdlFrontEnd::SaveScreenshot(const Hooks& hooks, const std::string& path) {
    Draw(hooks);
    const bool ok = Capture(path);
    window_->Present();
    return ok;
}

int SdlFrontEnd::Run(const Hooks& hooks) {
    while (RunFrame(hooks)) {
    }
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace qm
