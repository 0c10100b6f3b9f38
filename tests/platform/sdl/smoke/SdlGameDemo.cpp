// The real game in a window, started the way the qm program starts it, for the window smoke test:
//   qm_sdl_game [--screenshot PATH] [--frames N] [--data-dir DIR] [--seed N]
// Offline, with the shipped configuration. Without a display it prints one line and exits with 1.

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "state/Config.h"
#include "app/GameApp.h"
#include "platform/headless/FileStorage.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlServices.h"

int main(int argc, char** argv) {
    qm::AppOptions app;
    qm::SdlOptions window;
    window.audio = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--screenshot" && more) {
            window.screenshot = argv[++i];
        } else if (a == "--frames" && more) {
            window.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--data-dir" && more) {
            app.dataDir = argv[++i];
        } else if (a == "--seed" && more) {
            app.seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::cerr << "usage: qm_sdl_game [--screenshot PATH] [--frames N] [--data-dir DIR] [--seed N]\n";
            return 2;
        }
    }
    qm::SdlServices::Options serviceOptions;
    serviceOptions.dataDirectory = app.dataDir;
    qm::SdlServices services(serviceOptions);
    const qm::Config config = qm::Config::Resolve(qm::Config::Gather("", "", services.storage));
    qm::GameApp game(app, services.View(), config);
    game.Boot();

    qm::SdlGame::Hooks hooks;
    hooks.world = &game.world();
    hooks.pointer = &game.pointer();
    hooks.frame = [&game](double dt) { game.Frame(dt); };
    hooks.pause = [&game](bool paused) { game.Pause(paused); };
    hooks.stop = [&game] { return !game.FatalError().empty(); };
    const int status = qm::RunSdlGame(window, &services, hooks);
    if (!game.FatalError().empty()) std::cerr << "qm: " << game.FatalError() << "\n";
    game.Quit(std::chrono::milliseconds(0));
    const qm::LeakReport leaks = game.Shutdown();
    if (!leaks.Clean()) {
        std::cerr << "qm: " << leaks.Describe() << "\n";
        return status == 0 ? 1 : status;
    }
    return status;
}
