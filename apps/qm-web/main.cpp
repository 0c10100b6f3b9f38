// qm in a web page: the game in the canvas, paced by the browser's animation frames. The page's URL
// is the command line (page.js); with a driver script the page runs it on fixed 1/60 s frames, prints
// each dump to the console as "QM-DUMP {json}" and ends with "QM-EXIT <code>" once the data
// directory has reached IndexedDB.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "state/Config.h"
#include "app/GameApp.h"
#include "app/KeyBindings.h"
#include "engine/Log.h"
#include "engine/PointerRouter.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/LocalPurchaseService.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/sdl/SdlGame.h"
#include "platform/web/PrefixedLineBuffer.h"
#include "platform/web/WebFileSystem.h"
#include "platform/sdl/SdlServices.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long kMaxStartupFrames = 60 * 60;

struct Page {
    qm::AppOptions options;
    std::unique_ptr<qm::SdlServices> services;
    std::unique_ptr<qm::GameApp> app;
    std::unique_ptr<qm::KeyBindings> keys;
    std::unique_ptr<qm::SdlGame> game;
    std::vector<qm::ScriptCommand> commands;
    bool scripted = false;
    bool firstFrameLogged = false;
    long startupFrames = 0;
};

Page* page = nullptr;

void Exit(int code) {
    emscripten_cancel_main_loop();
    qm::WebFileSystem::LogWhenSynced("QM-EXIT " + std::to_string(code));
}

/// The whole script in one go, once start-up is over: the browser shows its last frame after it.
int RunScript() {
    qm::HeadlessHost host(page->app->world(), page->app->dump(), page->app->pointer(),
                          [](double dt) { page->game->Frame(dt); },
                          [](const std::string& key) { return page->keys->Press(key); });
    qm::PrefixedLineBuffer dumps(std::cout, "QM-DUMP ");
    std::ostream out(&dumps);
    qm::ScriptRunner runner(host, out, std::cerr);
    int status = runner.Run(page->commands, "script");
    out.flush();
    if (!page->app->FatalError().empty()) {
        std::cerr << "qm: " << page->app->FatalError() << "\n";
        status = 3;
    }
    page->app->Quit(std::chrono::milliseconds(0));
    return status;
}

void Frame() {
    qm::GameApp& app = *page->app;
    if (!app.FatalError().empty()) {
        std::cerr << "qm: " << app.FatalError() << "\n";
        Exit(3);
        return;
    }
    if (page->scripted) {
        // Start-up on fixed frames, one per animation frame, so that fetch answers can land.
        if (!app.Ready() && page->startupFrames++ < kMaxStartupFrames) {
            page->game->Frame(kFrameSeconds);
        } else if (!app.Ready()) {
            std::cerr << "qm: start-up did not reach the game scene within " << kMaxStartupFrames << " frames\n";
            Exit(1);
            return;
        } else {
            Exit(RunScript());
            return;
        }
    } else if (!page->game->Frame(std::nullopt)) {
        Exit(0);
        return;
    }
    if (!page->firstFrameLogged) {
        // Milliseconds since the page began to load (performance.now()).
        page->firstFrameLogged = true;
        std::printf("QM-FIRST-FRAME %.0f\n", emscripten_get_now());
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    // A hidden tab may never come back (closed, killed on a phone): the game saves as it would when
    // sent to the background.
    if (page && page->app) page->app->Pause(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent* event, void*) {
    // The canvas fills the browser's window, whatever it becomes (a resize, a phone turned); SDL
    // follows only a canvas sized by the page's style, so the page tells it.
    if (page && page->game)
        SDL_SetWindowSize(page->game->frontEnd().window().window(), std::max(200, event->windowInnerWidth),
                          std::max(200, event->windowInnerHeight));
    return EM_FALSE;
}

int Start(int argc, char** argv) {
    auto parsed = qm::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<qm::CommandLineError>(&parsed)) {
        std::cerr << "qm: " << error->message << "\n";
        return 2;
    }
    page = new Page();  // lives as long as the page
    page->options = std::get<qm::AppOptions>(parsed);
    qm::AppOptions& options = page->options;
    if (options.verbose) qm::SetLogThreshold(qm::LogLevel::Info);
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        try {
            page->commands = qm::ParseScript(in, "script");
        } catch (const qm::ScriptError& e) {
            std::cerr << "qm: " << e.what() << "\n";
            return 2;
        }
        page->scripted = true;
    }
    const auto adsMode = qm::ResolveAdsMode(options, nullptr);
    if (auto* error = std::get_if<qm::CommandLineError>(&adsMode)) {
        std::cerr << "qm: " << error->message << "\n";
        return 2;
    }
    qm::SdlServices::Options serviceOptions;
    serviceOptions.dataDirectory = qm::WebFileSystem::kDataDirectory;
    serviceOptions.assetsRoot = "/assets";
    serviceOptions.storageChanged = [] { qm::WebFileSystem::RequestSync(); };
    const qm::Config config = qm::Config::Resolve(
        qm::Config::Gather(options.backendUrl, options.storeId, qm::FileStorage(serviceOptions.dataDirectory)));
    serviceOptions.network = !config.Offline();
    serviceOptions.ads =
        qm::LocalRewardedVideo::ParseMode(std::get<std::string>(adsMode)).value_or(qm::LocalRewardedVideo::Mode::Fill);
    serviceOptions.adSeed = options.seed.value_or(0);
    qm::LocalPurchaseService::Options store;
    store.behaviour = qm::LocalPurchaseService::ChooseBehaviour(options.store);
    if (options.seed) store.seed = *options.seed ^ 0x570E5EEDull;
    page->services = std::make_unique<qm::SdlServices>(serviceOptions, store);
    using Pace = qm::LocalWallClock::Pace;
    if (options.clockStart) page->services->clock.StartAt(*options.clockStart, page->scripted ? Pace::Frames : Pace::Machine);
    page->app = std::make_unique<qm::GameApp>(options, page->services->View(), config);
    page->keys = std::make_unique<qm::KeyBindings>(page->app->world(), page->app->pointer());

    qm::SdlOptions window;
    window.window.width = options.windowWidth;
    window.window.height = options.windowHeight;
    window.showFps = options.showFps;
    window.frameTimes = options.frameTimes;
    window.externalPacing = true;
    // SDL's software renderer draws into a surface of the canvas's size in CSS pixels.
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    window.window.highDpi = !(driver && std::string(driver) == "software");
    // Scripted runs are silent, as the desktop's scripted pictures are.
    window.audio = !page->scripted;
    qm::GameApp& app = *page->app;
    qm::SdlGame::Hooks hooks{&app.world(), &app.pointer(), [](double dt) { page->app->Frame(dt); },
                             [](const std::string& key) { return page->keys->Press(key); },
                             [](bool paused) { page->app->Pause(paused); },
                             [] { return !page->app->FatalError().empty(); }};
    std::string error;
    page->game = qm::SdlGame::Create(window, page->services.get(), hooks, error);
    if (!page->game) {
        std::cerr << error << "\n";
        return 1;
    }
    app.Boot();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

}  // namespace

// For the browser tests of a free-running page (touch input): the dump the driver would print, and
// where on the page an object at a scene path is, in CSS pixels ("x y"; empty when nowhere).
extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_dump() {
    static std::string text;
    text = page && page->app ? page->app->dump().Build(page->app->world()).dump() : "";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_locate(const char* path) {
    static std::string text;
    text.clear();
    qm::SceneObject* target = page && page->app ? page->app->world().FindByPath(path) : nullptr;
    if (target && target->activeInHierarchy())
        if (const auto point = page->app->pointer().TapPointOf(*target)) {
            // The drawing's pixels to the window's points: the canvas may have more pixels (HiDPI).
            int pixels = 0, height = 0, points = 0;
            page->game->frontEnd().window().OutputSize(pixels, height);
            SDL_GetWindowSize(page->game->frontEnd().window().window(), &points, &height);
            const float scale = pixels > 0 ? static_cast<float>(points) / static_cast<float>(pixels) : 1.0f;
            text = std::to_string(point->x * scale) + " " + std::to_string(point->y * scale);
        }
    return text.c_str();
}

int main(int argc, char** argv) {
    int status = 0;
    try {
        status = Start(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "qm: cannot continue: " << e.what() << "\n";
        status = 3;
    }
    if (status != 0) std::printf("QM-EXIT %d\n", status);
    return status;
}
