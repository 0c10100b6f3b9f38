// The desktop front end on the stress scene: a window with 400 sprites and 60 labels.
//   qm_sdl_stress [--screenshot PATH] [--frames N] [--software]
// Without a display it prints one line and exits with 1, as the game does.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/StressScene.h"

int main(int argc, char** argv) {
    qm::SdlOptions options;
    options.audio = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) {
            options.screenshot = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            options.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--software") {
            options.window.software = true;
        } else {
            std::cerr << "usage: qm_sdl_stress [--screenshot PATH] [--frames N] [--software]\n";
            return 2;
        }
    }
    std::string error;
    auto frontEnd = qm::SdlFrontEnd::Create(options, error);
    if (!frontEnd) {
        std::cerr << error << "\n";
        return 1;
    }
    qm::StressScene scene(frontEnd->renderer());
    qm::SdlFrontEnd::Hooks hooks;
    hooks.draw = [&scene](qm::SdlRenderer2D& r, const qm::Letterbox& box, double time) { scene.Draw(r, box, time); };
    hooks.key = [&frontEnd](const std::string& key) {
        if (key != "escape") return false;
        frontEnd->RequestQuit();
        return true;
    };
    const int status = frontEnd->Run(hooks);
    return status;
}
