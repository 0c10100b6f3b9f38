// Frames per second of the desktop renderer on the stress scene (400 sprites, 60 labels) at the
// 720 x 1280 canvas size, with SDL's software renderer.
//
//   xvfb-run -a -s "-screen 0 800x1400x24" build/default/bench/SdlRenderBench
//
// BM_StressWindow draws into a real window and presents it, so it needs a display (it reports itself
// skipped without one). BM_StressSurface draws into memory only and runs anywhere.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/StressScene.h"

namespace {

void BM_StressWindow(benchmark::State& state) {
    qm::SdlOptions options;
    options.audio = false;
    options.fixedStep = true;  // no frame pacing: as fast as drawing and presenting allow
    options.window.width = 720;
    options.window.height = 1280;
    options.window.software = true;
    options.window.vsync = false;
    std::string error;
    auto frontEnd = qm::SdlFrontEnd::Create(options, error);
    if (!frontEnd) {
        state.SkipWithError(("skipped: " + error).c_str());
        return;
    }
    qm::StressScene scene(frontEnd->renderer());
    qm::SdlFrontEnd::Hooks hooks;
    hooks.draw = [&scene](qm::SdlRenderer2D& r, const qm::CanvasFit& fit, double time) { scene.Draw(r, fit, time); };
    for (auto _ : state) frontEnd->RunFrame(hooks);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sprites"] = scene.spritesDrawn();
    state.counters["labels"] = scene.labelsDrawn();
    state.counters["draw_calls"] = static_cast<double>(frontEnd->renderer().LastStats().batches);
    state.SetLabel(frontEnd->window().RendererName());
}
BENCHMARK(BM_StressWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_StressSurface(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        qm::FontLibrary fonts;
        fonts.LoadDefaults();
        qm::SdlRenderer2D renderer(sdl, &fonts);
        qm::StressScene scene(renderer);
        const qm::CanvasFit fit = qm::CanvasFit::Fit(720, 1280);
        double time = 0;
        for (auto _ : state) {
            renderer.BeginFrame(qm::Color{0, 0, 0, 1});
            scene.Draw(renderer, fit, time);
            renderer.Flush();
            time += 1.0 / 60.0;
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_StressSurface)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
