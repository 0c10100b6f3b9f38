// qm: the game in a window, or headless for scripts and simulations.

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/Log.h"
#include "platform/headless/FileStorage.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"

namespace {

int RunHeadless(qm::GameApp& app) {
    const qm::AppOptions& options = app.options();
    std::vector<qm::ScriptCommand> commands;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "qm: cannot open script '" << options.script << "'\n";
            return 2;
        }
        try {
            commands = qm::ParseScript(in, options.script);
        } catch (const qm::ScriptError& e) {
            std::cerr << "qm: " << e.what() << "\n";
            return 2;
        }
    }
    app.Boot();
    qm::HeadlessHost host(app.world(), app.dump(), [&app](double dt) { app.Frame(dt); });
    int status = 0;
    if (!options.script.empty()) {
        qm::ScriptRunner runner(host, std::cout, std::cerr);
        status = runner.Run(commands, options.script);
    } else {
        for (long i = 0; options.frames < 0 || i < options.frames; ++i) host.AdvanceFrame();
    }
    const qm::LeakReport leaks = app.Shutdown();
    if (!leaks.Clean()) {
        std::cerr << "qm: " << leaks.Describe() << "\n";
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = qm::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<qm::CommandLineError>(&parsed)) {
        std::cerr << "qm: " << error->message << "\n";
        return 2;
    }
    const auto& options = std::get<qm::AppOptions>(parsed);
    if (options.help) {
        std::cout << qm::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "qm " QM_VERSION "\n";
        return 0;
    }
    if (options.verbose) qm::SetLogThreshold(qm::LogLevel::Info);
    qm::HeadlessServices::Options serviceOptions;
    serviceOptions.dataDirectory =
        options.dataDir.empty() ? qm::FileStorage::DefaultDataDirectory().string() : options.dataDir;
    serviceOptions.network = !options.backendUrl.empty();
    qm::HeadlessServices services(serviceOptions);
    qm::GameApp app(options, services.View());
    if (options.headless) return RunHeadless(app);
    std::cerr << "qm: the window front end is not built yet; run with --headless\n";
    return 2;
}
