// Frames per second of the desktop renderer on the stress scene (400 sprites, 60 labels) at the
// 720 x 1280 canvas size, with SDL's software renderer.
//
//   scripts/with-display -s "-screen 0 800x1400x24" build/default/bench/SdlRenderBench
//
// BM_StressWindow draws into a real window and presents it, so it needs a display (it reports itself
// skipped without one). BM_StressSurface draws into memory only and runs anywhere. BM_GameWindow
// runs and draws the real game scene (offline, fresh save) in a window.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <filesystem>

#include "app/CommandLine.h"
#include "state/Config.h"
#include "app/GameApp.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/StressScene.h"

namespace {

// Only the RunFrame calls are timed: the front end, the scene and the hook are built before the
// loop, and the counters are filled in after it.
void BM_StressWindow(benchmark::State& state) {
    qm::SdlOptions options;
    options.audio = false;
    options.fixedStep = true;  // no frame pacing: as fast as drawing and presenting allow
    options.window.width = 720;
    options.window.height = 1280;
    options.window.software = true;
    // With vsync each present would wait for the display, so the rate would show the refresh rate
    // and not the cost of drawing.
    options.window.vsync = false;
    std::string error;
    auto frontEnd = qm::SdlFrontEnd::Create(options, error);
    if (!frontEnd) {
        // SkipWithError only marks the run as skipped and does not leave the function, so the
        // return is needed before frontEnd is dereferenced.
        state.SkipWithError(("skipped: " + error).c_str());
        return;
    }
    qm::StressScene scene(frontEnd->renderer());
    qm::SdlFrontEnd::Hooks hooks;
    // The hook holds the scene by reference, so the scene has to outlive every RunFrame call that
    // uses these hooks.
    hooks.draw = [&scene](qm::SdlRenderer2D& r, const qm::Letterbox& box, double time) { scene.Draw(r, box, time); };
    for (auto _ : state) frontEnd->RunFrame(hooks);
    // kIsRate divides the count by the measured time: 900 iterations in 3 seconds report 300 fps.
    // The counters below are plain values and are not divided.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sprites"] = scene.spritesDrawn();
    state.counters["labels"] = scene.labelsDrawn();
    // Read after the loop, so these are the figures of the last frame and not sums over the run.
    state.counters["draw_calls"] = static_cast<double>(frontEnd->renderer().LastStats().batches);
    state.counters["copies"] = static_cast<double>(frontEnd->renderer().LastStats().copies);
    state.SetLabel(frontEnd->window().RendererName());
}
// Real time counts the waits of presenting as well, which CPU time would leave out of the fps
// figure.
BENCHMARK(BM_StressWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_StressSurface(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the lives of the scene, the renderer wrapper and the fonts before
        // the SDL renderer they work with is destroyed.
        qm::FontLibrary fonts;
        fonts.LoadDefaults();
        qm::SdlRenderer2D renderer(sdl, &fonts);
        qm::StressScene scene(renderer);
        const qm::Letterbox box;
        double time = 0;
        for (auto _ : state) {
            renderer.BeginFrame(qm::Color{0, 0, 0, 1});
            scene.Draw(renderer, box, time);
            renderer.Flush();
            // The scene's clock advances by a fixed 1/60 s a frame, so frame n draws the same
            // moment however fast the machine is.
            time += 1.0 / 60.0;
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    // The renderer draws into the surface's pixels, so it goes first and the surface after it.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_StressSurface)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_GameWindow(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qm-bench-game";
    // The benchmark library may call this function several times while it looks for an iteration
    // count; clearing the directory keeps each call from loading the save of the one before.
    std::filesystem::remove_all(data);
    qm::AppOptions app;
    app.dataDir = data.string();
    app.headless = true;  // straight to the battle, without the first-start intro
    qm::SdlServices::Options serviceOptions;
    serviceOptions.dataDirectory = app.dataDir;
    qm::SdlServices services(serviceOptions);
    const qm::Config config = qm::Config::Resolve(qm::Config::Gather("", "", services.storage));
    {
        qm::GameApp game(app, services.View(), config);
        game.Boot();
        qm::SdlOptions options;
        options.audio = false;
        options.fixedStep = true;
        options.window.width = 720;
        options.window.height = 1280;
        options.window.software = true;
        qm::SdlGame::Hooks hooks;
        // The hooks point into the game, which is why the window is created after it and reset
        // before it shuts down.
        hooks.world = &game.world();
        hooks.pointer = &game.pointer();
        hooks.frame = [&game](double dt) { game.Frame(dt); };
        std::string error;
        auto window = qm::SdlGame::Create(options, nullptr, hooks, error);
        if (!window) {
            // No return here: the game has been booted already and still has to go through Quit,
            // Shutdown and the removal of its directory below.
            state.SkipWithError(("skipped: " + error).c_str());
        } else {
            // Untimed warm-up until the game reports that it is ready. The cap of 600 frames, 10
            // game seconds at 1/60 s each, keeps the wait finite.
            for (int i = 0; i < 600 && !game.Ready(); ++i) window->Frame(1.0 / 60.0);
            for (auto _ : state) window->Frame(1.0 / 60.0);
            state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            state.counters["sprites"] = window->painter().LastStats().sprites;
            state.counters["labels"] = window->painter().LastStats().labels;
        }
        window.reset();
        game.Quit(std::chrono::milliseconds(0));
        game.Shutdown();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
