/*
 * Joins a game world to the desktop window. Create opens the SdlFrontEnd, gives the painter its
 * pictures, connects the world's sound and fills loop_ with lambdas that pass each step, draw and
 * input event to the caller's hooks, the painter or the pointer router. SyncScreen gives the
 * camera and the router the same output size, and it runs before each step so that both follow a
 * resized window. The world and the pointer are borrowed and have to outlive this object, whose
 * destructor still detaches the sound from the world.
 */
#include "data/TextFile.h"
#include "platform/sdl/SdlGame.h"

#include <iostream>

#include "engine/AudioOutput.h"
#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/Log.h"
#include "engine/PointerRouter.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/sdl/GamePictures.h"
#include "platform/sdl/SdlServices.h"

namespace qm {

std::unique_ptr<SdlGame> SdlGame::Create(const SdlOptions& options, SdlServices* services, Hooks hooks,
                                         std::string& error) {
    // These three are used later without a check, so a missing one is refused before a window
    // opens.
    if (!hooks.world || !hooks.pointer || !hooks.frame) {
        error = "qm: the window front end needs a world, its pointer routing and a frame to run";
        return nullptr;
    }
    std::unique_ptr<SdlGame> self(new SdlGame());
    self->hooks_ = std::move(hooks);
    self->services_ = services;
    // The icon and the stored placement go into a copy; the caller's options stay as they were.
    SdlOptions opened = options;
    if (services) {
        opened.window.iconPath = (services->resources.Root() / "icons" / "quarantine-merge-64.png").string();
        // Set only when services exist, which is why the destructor may use services_ after
        // testing this flag alone. A screenshot run neither reads nor writes the placement.
        self->rememberPlacement_ = options.rememberPlacement && options.screenshot.empty();
        if (self->rememberPlacement_)
            if (const auto text = services->storage.ReadText(WindowPlacement::kFileName, file_cap::kSettings))
                opened.window.place = WindowPlacement::Parse(*text);
    }
    // On failure error is already filled, and the destructor runs with frontEnd_ null, hence its
    // checks.
    self->frontEnd_ = SdlFrontEnd::Create(opened, error);
    if (!self->frontEnd_) return nullptr;
    self->painter_ = std::make_unique<ScenePainter>(self->frontEnd_->renderer());
    for (const auto& [name, picture] : GamePictures::All()) self->painter_->AddPicture(name, picture);
    if (services) {
        self->frontEnd_->AttachScreen(&services->screen);
        self->painter_->SetPictureFolder(services->resources.Root() / "pictures");
    }
    // The world now holds a pointer to a backend inside frontEnd_; the destructor has to clear it
    // before the front end goes.
    AudioOutput::Of(*self->hooks_.world).SetBackend(&self->frontEnd_->audio());

    // The lambdas keep a plain pointer. That holds because the object stays at its heap address
    // when the unique_ptr is moved, and loop_ lives inside the same object.
    SdlGame* game = self.get();
    self->loop_.step = [game](double delta) {
        game->SyncScreen();
        game->hooks_.frame(delta);
        // Asked after the game's frame; a true answer makes RunFrame return before it draws, so
        // the stopping step is not shown.
        if (game->hooks_.stop && game->hooks_.stop()) game->frontEnd_->RequestQuit();
    };
    self->overlay_.shown = options.showFps;
    self->loop_.draw = [game](SdlRenderer2D& renderer, const Letterbox&, double time) {
        game->painter_->Paint(*game->hooks_.world, renderer.OutputWidth(), renderer.OutputHeight(), time);
        // A negative lastDrawTime_ means there was no earlier draw to measure from. The difference
        // is in the loop's own time, so with fixedStep the overlay gets 1/60 s whatever the real
        // speed.
        if (game->lastDrawTime_ >= 0) game->overlay_.Record(time - game->lastDrawTime_);
        game->lastDrawTime_ = time;
        game->overlay_.Paint(renderer, renderer.OutputWidth(), renderer.OutputHeight());
    };
    self->loop_.input = [game](const SDL_Event& event) { game->OnInput(event); };
    self->loop_.key = [game](const std::string& key) {
        // The overlay belongs to the window, not to the game: no driver script sees this key.
        if (key == "f3") {
            game->overlay_.shown = !game->overlay_.shown;
            return true;
        }
        return game->hooks_.key && game->hooks_.key(key);
    };
    self->loop_.pause = [game](bool paused) {
        // The press is cancelled before the game hears of the pause, so no drag carries over into
        // the time after it.
        if (paused) game->hooks_.pointer->Cancel();
        if (game->hooks_.pause) game->hooks_.pause(paused);
    };
    // Camera and router know the output size before the first frame, for callers that use them
    // between Create and Run.
    self->SyncScreen();
    return self;
}

// The placement is read first, while the window still exists. Then the sound is detached, and the
// painter goes before the front end because it holds a reference to its renderer.
SdlGame::~SdlGame() {
    if (rememberPlacement_ && frontEnd_ &&
        !services_->storage.WriteText(WindowPlacement::kFileName, frontEnd_->window().Placement().ToJson()))
        LogWarning("window: its size and place are not kept for the next start");
    // The world may outlive the window: it must not keep playing into a closed device.
    if (hooks_.world && frontEnd_) AudioOutput::Of(*hooks_.world).SetBackend(nullptr);
    painter_.reset();
    frontEnd_.reset();
}

void SdlGame::SyncScreen() {
    int w = 0, h = 0;
    frontEnd_->window().OutputSize(w, h);
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    Camera::SetScreenSize(*hooks_.world, size);
    hooks_.pointer->letterbox = Letterbox(size);
}

Vec2 SdlGame::MousePixels(float x, float y) const { return frontEnd_->window().PointToPixels(x, y); }

void SdlGame::OnInput(const SDL_Event& event) {
    PointerRouter& pointer = *hooks_.pointer;
    int w = 0, h = 0;
    frontEnd_->window().OutputSize(w, h);
    // The pinch handler sees each event first; one it takes does not also act as a press, drag or
    // wheel turn.
    if (pinch_.Handle(event, *hooks_.world, pointer, Vec2{static_cast<float>(w), static_cast<float>(h)})) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            // The router's letterbox is brought up to date first, in case the window changed size
            // since the last step.
            SyncScreen();
            pointer.Press(MousePixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return;
        case SDL_MOUSEMOTION:
            // Motion counts only during a press; plain hovering is not passed on.
            if (pointer.isPressed())
                pointer.Move(MousePixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return;
        case SDL_MOUSEBUTTONUP:
            // A release can arrive after its press was cancelled, for example by lost focus, and
            // is then ignored.
            if (event.button.button != SDL_BUTTON_LEFT || !pointer.isPressed()) return;
            pointer.Release(MousePixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return;
        case SDL_MOUSEWHEEL: {
            const Camera* camera = Camera::Main(*hooks_.world);
            // Wheel zoom needs a main camera with an enabled CameraPanZoom on the same object;
            // otherwise the wheel does nothing.
            auto* control = camera ? camera->gameObject().GetComponent<CameraPanZoom>() : nullptr;
            if (!control || !control->isActiveAndEnabled()) return;
            int mx = 0, my = 0;
            // The wheel event's x and y are scroll amounts, so the position to zoom at comes from
            // the mouse state.
            SDL_GetMouseState(&mx, &my);
            const Vec2 at = MousePixels(static_cast<float>(mx), static_cast<float>(my));
            // Turns over the letterbox bars or during a press are ignored, so a drag and a zoom do
            // not move the camera together.
            if (pointer.letterbox.InViewport(at) && !pointer.isPressed()) control->Zoom(event.wheel.preciseY, at);
            return;
        }
        case SDL_DROPFILE:
            if (services_ && services_->transfer && event.drop.file) services_->transfer->Dropped(event.drop.file);
            // SDL hands over ownership of the path, so it is freed here whether or not a transfer
            // took it. Dropped must not keep the pointer after it returns.
            SDL_free(event.drop.file);
            return;
        case SDL_WINDOWEVENT:
            // A press the window no longer sees the end of is cancelled, not left hanging.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointer.isPressed()) pointer.Cancel();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && hooks_.focusLost) hooks_.focusLost();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen();
            return;
        default: return;
    }
}

int SdlGame::Run() { return frontEnd_->Run(loop_); }

// Without a value the front end picks the step itself, by fixedStep or the clock.
bool SdlGame::Frame(std::optional<double> realDelta) { return frontEnd_->RunFrame(loop_, realDelta); }

bool SdlGame::SaveScreenshot(const std::string& path) { return frontEnd_->SaveScreenshot(loop_, path); }

// Returns 1 both when the window cannot be created, with the reason on standard error, and when
// the run's screenshot could not be written; otherwise 0.
int RunSdlGame(const SdlOptions& options, SdlServices* services, SdlGame::Hooks hooks) {
    std::string error;
    std::unique_ptr<SdlGame> game = SdlGame::Create(options, services, std::move(hooks), error);
    if (!game) {
        std::cerr << error << "\n";
        return 1;
    }
    return game->Run();
}

}  // namespace qm
