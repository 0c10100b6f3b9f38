// qm: the game in a window, or headless for scripts and simulations.

#include "app/CommandLine.h"
#include "data/TextFile.h"
#include "state/Config.h"
#include "app/GameApp.h"
#include "state/DataManager.h"
#include "app/KeyBindings.h"
#include "app/LocalClock.h"
#include "app/QuitSignals.h"
#include "app/SessionRecorder.h"
#include "platform/headless/FileStorage.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/LocalPurchaseService.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "sim/Simulator.h"

#include "engine/Log.h"
#include "engine/StandardOutput.h"

#ifdef QM_HAS_SDL
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlServices.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kCannotStart = 3;

/// A script begins once start-up has handed over to the player. The network waits of start-up are
/// real time, each bounded by the settings time limit; this bounds the whole phase.
constexpr long kMaxStartupFrames = 60 * 60;
constexpr auto kMaxStartupTime = std::chrono::seconds(60);

/// The local store's behaviour and its own seed: a replay with one seed draws the same transaction ids.
qm::LocalPurchaseService::Options StoreOptions(const qm::AppOptions& options) {
    qm::LocalPurchaseService::Options store;
    store.behaviour = qm::LocalPurchaseService::ChooseBehaviour(options.store);
    if (options.seed) store.seed = *options.seed ^ 0x570E5EEDull;
    return store;
}

/// Runs frames until the game is ready. Before each frame the answers in flight are awaited, so the
/// frame on which they land does not depend on the network's speed. False when start-up failed.
bool RunStartup(qm::GameApp& app, qm::HeadlessServices& services) {
    const auto deadline = Clock::now() + kMaxStartupTime;
    for (long frame = 0; !app.Ready(); ++frame) {
        if (!app.FatalError().empty() || qm::QuitSignals::Requested()) return false;
        if (frame >= kMaxStartupFrames || Clock::now() >= deadline) {
            std::cerr << "qm: start-up did not reach the game scene within " << kMaxStartupFrames
                      << " frames\n";
            return false;
        }
        while (!services.WaitForNetwork(std::chrono::milliseconds(50)))
            if (qm::QuitSignals::Requested() || Clock::now() >= deadline) return false;
        app.Frame(kFrameSeconds);
    }
    return true;
}

/// Runs until a quit request, at real-time pace: an endless headless game behaves like a window
/// left open (statistics once a minute, not thousands of times).
void RunUntilQuit(qm::GameApp& app) {
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto next = Clock::now();
    while (!qm::QuitSignals::Requested() && app.FatalError().empty()) {
        app.Frame(kFrameSeconds);
        next += step;
        const auto now = Clock::now();
        if (next < now - std::chrono::milliseconds(250)) next = now;  // fell behind: do not race to catch up
        std::this_thread::sleep_until(next);
    }
}

/// Reads and checks every line of a driver script; false after saying what is wrong.
bool LoadScript(const std::string& path, std::vector<qm::ScriptCommand>& commands) {
    std::string text;
    if (const qm::TextFileRead read = qm::ReadTextFile(path, text, qm::file_cap::kTool); !read) {
        std::cerr << "qm: cannot open script '" << path << "': " << read.error << "\n";
        return false;
    }
    std::istringstream in(text);
    try {
        commands = qm::ParseScript(in, path);
    } catch (const qm::ScriptError& e) {
        std::cerr << "qm: " << e.what() << "\n";
        return false;
    }
    return true;
}

int RunHeadless(qm::GameApp& app, qm::HeadlessServices& services) {
    const qm::AppOptions& options = app.options();
    std::vector<qm::ScriptCommand> commands;
    if (!options.script.empty() && !LoadScript(options.script, commands)) return 2;
    qm::QuitSignals::Install();
    app.Boot();
    qm::KeyBindings keys(app.world(), app.pointer());
    qm::HeadlessHost host(app.world(), app.dump(), app.pointer(), [&app](double dt) { app.Frame(dt); },
                          [&keys](const std::string& key) { return keys.Press(key); });
    host.SetTransfer(&services.transfer);
    int status = 0;
    if (!options.script.empty()) {
        host.SetStopCheck([] { return qm::QuitSignals::Requested(); });
        if (RunStartup(app, services)) {
            qm::ScriptRunner runner(host, std::cout, std::cerr);
            status = runner.Run(commands, options.script);
        } else {
            status = 1;  // the script never ran
        }
    } else if (options.frames >= 0) {
        for (long i = 0; i < options.frames && app.FatalError().empty() && !qm::QuitSignals::Requested(); ++i)
            host.AdvanceFrame();
    } else {
        RunUntilQuit(app);
    }
    if (const std::string fatal = app.FatalError(); !fatal.empty()) {
        std::cerr << "qm: " << fatal << "\n";
        app.Shutdown();
        return kCannotStart;
    }
    app.Quit();
    const qm::LeakReport leaks = app.Shutdown();
    if (!leaks.Clean()) {
        std::cerr << "qm: " << leaks.Describe() << "\n";
        if (status == 0) status = 1;
    }
    return status;
}

#ifdef QM_HAS_SDL
/// The game in a window. With --screenshot the run takes fixed 1/60 s frames (or the script's) and
/// ends with the picture.
int RunWindow(const qm::AppOptions& options, const std::string& dataDirectory, const qm::Config& config,
              const std::string* shipped, qm::LocalRewardedVideo::Mode ads) {
    std::vector<qm::ScriptCommand> commands;
    if (!options.script.empty() && !LoadScript(options.script, commands)) return 2;
    qm::SdlServices::Options serviceOptions;
    serviceOptions.dataDirectory = dataDirectory;
    serviceOptions.network = !config.Offline();
    // A recorded session names its seed, so that the driver replays the same draws.
    qm::AppOptions seeded = options;
    if (!options.record.empty() && !seeded.seed)
        seeded.seed = static_cast<uint64_t>(Clock::now().time_since_epoch().count()) % 1000000007u;
    serviceOptions.ads = ads;
    serviceOptions.adSeed = seeded.seed.value_or(0);
    // A recorded session names its clock's start too (the machine's moment, to the second, unless
    // --clock set one). On fixed frames (a picture, a script, a recording) the clock goes on by them,
    // as the driver's does; a free window follows the machine, so a stall or a spell in the
    // background keeps its time.
    const bool fixedFrames = !options.screenshot.empty() || !options.record.empty() || !commands.empty();
    if (!options.record.empty() && !seeded.clockStart)
        seeded.clockStart = qm::LocalTicks(
            std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()));
    qm::SdlServices services(serviceOptions, StoreOptions(options));
    using Pace = qm::LocalWallClock::Pace;
    if (seeded.clockStart)
        services.clock.StartAt(*seeded.clockStart, fixedFrames ? Pace::Frames : Pace::Machine);
    qm::GameApp app(seeded, services.View(), config);
    if (shipped) app.SetShippedDocument(*shipped);
    qm::QuitSignals::Install();
    qm::KeyBindings keys(app.world(), app.pointer());
    qm::SdlOptions window;
    window.screenshot = options.screenshot;
    window.showFps = options.showFps;
    window.frameTimes = options.frameTimes;
    window.frameTimesFile = options.frameTimesFile;
    window.window.width = options.windowWidth;
    window.window.height = options.windowHeight;
    window.window.fullscreen = options.fullscreen;
    // A free window comes back where the player left it; a picture or a script wants its own size.
    window.rememberPlacement = !fixedFrames;
    window.frames = options.frames;
    if (!options.screenshot.empty()) {
        window.fixedStep = true;
        // A picture run is silent unless its sound is captured: SDL's disk driver writes the mixed
        // samples to a file, paced as a sound card would take them.
        window.audio = !options.captureAudio.empty();
        if (window.audio) {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", options.captureAudio.c_str(), 1);
        }
        if (window.frames < 0 && commands.empty()) window.frames = 120;
    }
    std::unique_ptr<qm::SessionRecorder> recorder;
    if (!options.record.empty()) {
        recorder = std::make_unique<qm::SessionRecorder>(app.world(), app.pointer(), *seeded.seed,
                                                         std::string(qm::LocalRewardedVideo::ModeName(ads)),
                                                         qm::FormatLocalDateTime(*seeded.clockStart));
    }
    const auto step = [&app, &recorder](double dt) {
        app.Frame(recorder ? kFrameSeconds : dt);
        if (!recorder) return;
        if (recorder->started())
            recorder->Frame();
        else if (app.Ready() && app.world().sceneName() == qm::DataManager::kGameScene)
            recorder->Start();  // where a driver script begins (a headless first start skips the intro)
    };
    const auto key = [&keys, &recorder](const std::string& name) {
        if (recorder) recorder->SetInKey(true);
        const bool used = keys.Press(name);
        if (!recorder) return used;
        recorder->SetInKey(false);
        if (used) recorder->Key(name);
        return used;
    };
    qm::SdlGame::Hooks hooks{&app.world(), &app.pointer(), step, key,
                             [&app](bool paused) { app.Pause(paused); },
                             [&app] { return !app.FatalError().empty() || qm::QuitSignals::Requested(); }, {}};
    // A player who turns to another window finds the battle waiting; fixed frames (a picture, a
    // script, a recording) do not depend on where the focus is.
    if (!fixedFrames) hooks.focusLost = [&keys] { keys.PauseForFocusLoss(); };
    app.Boot();
    int status = 0;
    if (commands.empty()) {
        status = qm::RunSdlGame(window, &services, hooks);
    } else {
        std::string error;
        auto game = qm::SdlGame::Create(window, &services, hooks, error);
        if (!game) {
            std::cerr << error << "\n";
            return 1;
        }
        qm::HeadlessHost host(app.world(), app.dump(), app.pointer(), [&game](double dt) { game->Frame(dt); }, key);
        for (long frame = 0; !app.Ready() && app.FatalError().empty() && frame < kMaxStartupFrames; ++frame)
            game->Frame(kFrameSeconds);
        qm::ScriptRunner runner(host, std::cout, std::cerr);
        status = runner.Run(commands, options.script);
        if (!options.screenshot.empty() && !game->SaveScreenshot(options.screenshot)) status = 1;
    }
    if (const std::string fatal = app.FatalError(); !fatal.empty()) {
        std::cerr << "qm: " << fatal << "\n";
        app.Shutdown();
        return kCannotStart;
    }
    if (recorder && !recorder->Save(options.record) && status == 0) status = 1;
    app.Quit();
    app.Shutdown();
    return status;
}
#endif

bool ReadFile(const std::string& path, std::string& text) {
    return static_cast<bool>(qm::ReadTextFile(path, text, qm::file_cap::kConfiguration));
}

}  // namespace

int Run(int argc, char** argv) {
    auto parsed = qm::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<qm::CommandLineError>(&parsed)) {
        std::cerr << "qm: " << error->message << "\n";
        return 2;
    }
    auto& options = std::get<qm::AppOptions>(parsed);
    if (options.help) {
        std::cout << (options.sim ? qm::SimUsageText() : qm::UsageText());
        return 0;
    }
    if (options.sim) return qm::Simulator(options, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0).Run();
    if (options.version) {
        std::cout << "qm " QM_VERSION "\n";
        return 0;
    }
    if (options.verbose) qm::SetLogThreshold(qm::LogLevel::Info);
    if (auto error = qm::ApplyClockVariable(options, std::getenv(qm::LocalWallClock::kStartVariable))) {
        std::cerr << "qm: " << error->message << "\n";
        return 2;
    }
    std::string shipped;
    if (!options.configFile.empty() && !ReadFile(options.configFile, shipped)) {
        std::cerr << "qm: cannot read the configuration document '" << options.configFile << "'\n";
        return 2;
    }
    const auto adsMode = qm::ResolveAdsMode(options, std::getenv("QM_ADS"));
    if (auto* error = std::get_if<qm::CommandLineError>(&adsMode)) {
        std::cerr << "qm: " << error->message << "\n";
        return 2;
    }
    const qm::LocalRewardedVideo::Mode ads =
        qm::LocalRewardedVideo::ParseMode(std::get<std::string>(adsMode)).value_or(qm::LocalRewardedVideo::Mode::NoFill);
    const std::string dataDirectory =
        options.dataDir.empty() ? qm::FileStorage::DefaultDataDirectory().string() : options.dataDir;
    const qm::Config config = qm::Config::Resolve(
        qm::Config::Gather(options.backendUrl, options.storeId, qm::FileStorage(dataDirectory)));
    if (!options.headless) {
#ifdef QM_HAS_SDL
        return RunWindow(options, dataDirectory, config, options.configFile.empty() ? nullptr : &shipped, ads);
#else
        std::cerr << "qm: this build has no window front end; run with --headless\n";
        return 2;
#endif
    }
    qm::HeadlessServices::Options serviceOptions;
    serviceOptions.dataDirectory = dataDirectory;
    serviceOptions.network = !config.Offline();
    serviceOptions.ads = ads;
    serviceOptions.adSeed = options.seed.value_or(0);
    qm::HeadlessServices services(serviceOptions, StoreOptions(options));
    if (options.clockStart) services.clock.StartAt(*options.clockStart);
    qm::GameApp app(options, services.View(), config);
    if (!options.configFile.empty()) app.SetShippedDocument(std::move(shipped));
    return RunHeadless(app, services);
}

int main(int argc, char** argv) {
    // A broken scene or configuration file surfaces as an exception from deep in start-up: say what
    // it was and stop with the cannot-start code instead of aborting.
    try {
        return qm::FinishStandardOutput(Run(argc, argv), "qm");
    } catch (const std::exception& e) {
        std::cerr << "qm: cannot continue: " << e.what() << "\n";
        return kCannotStart;
    }
}
