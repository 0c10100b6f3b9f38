// qm-tool: configuration and save utilities for developers and designers.

#include "app/ServeBackend.h"
#include "app/StatsTool.h"
#include "data/ConfigTool.h"
#include "data/SaveTool.h"
#include "data/UpgradesTool.h"
#include "platform/headless/I18nTool.h"
#if QM_HAS_SDL
#include "platform/sdl/TextMeasure.h"
#endif

#include "engine/StandardOutput.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs one of several developer tools, chosen by the first argument, and returns that tool's exit
// status. A single table holds each command's name, help text and handler, so the help and the
// dispatch cannot disagree. The dispatcher drops the program name before calling a handler, which
// therefore finds its own command in argv[0]. Handlers that want a plain argument list drop that
// name as well. The status passes through FinishStandardOutput before the process ends.
int RunI18n(int argc, char** argv) {
    qm::I18nCheck::Measure measure;
#if QM_HAS_SDL
    // Shared ownership because the lambda below outlives this block, and std::function needs a
    // copyable callable.
    auto fonts = std::make_shared<qm::TextMeasure>();
    // When the fonts are not ready, measure stays empty, just as in a build without SDL, and the
    // tool receives an empty function.
    if (fonts->Ready())
        measure = [fonts](const std::string& text, const std::string& font, float size, float width, bool wrap) {
            return fonts->Measure(text, font, size, width, wrap);
        };
#endif
    return qm::RunI18nTool(argc, argv, measure);
}

// Needs argc of at least 1, or the range would start past its end. With argv {"stats", "a.sqlite"}
// the result is {"a.sqlite"}; a command alone gives an empty list.
std::vector<std::string> Rest(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

/// Every command once: the help lists this table and the dispatch reads it. argv[0] is the command.
struct Command {
    const char* name;
    const char* usage;
    // argc counts the command itself: "qm-tool save dump F" reaches the handler with argc 3.
    std::function<int(int argc, char** argv)> run;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"config",
         "  config parse DOC.json [DOC2.json ...] [--save FILE.dat] [--first-start]\n"
         "                 parse configuration documents in order and print the last result as JSON\n"
         "  config check DOC.json\n"
         "                 report every problem of a configuration document, one per line\n",
         [](int argc, char** argv) { return qm::RunConfigTool(argc, argv); }},
        {"save",
         "  save dump FILE\n"
         "                 print a save file as JSON\n"
         "  save write IN.json OUT.dat\n"
         "                 write a JSON state as a save file\n",
         [](int argc, char** argv) { return qm::RunSaveTool(argc, argv); }},
        {"serve-backend",
         "  serve-backend --config DOC --port P [--stats-log FILE] [--db FILE.sqlite] [--host ADDR]\n"
         "                 a development backend: DOC at /settings.php, /stats.php lines to FILE,\n"
         "                 statistics and analytics lines into the SQLite database\n",
         [](int argc, char** argv) { return qm::RunServeBackend(Rest(argc, argv), std::cout, std::cerr); }},
        {"stats",
         "  stats FILE.sqlite [--html FILE]\n"
         "                 players, sessions, play time, where players stop, ads and purchases\n",
         [](int argc, char** argv) { return qm::RunStatsTool(Rest(argc, argv), std::cout, std::cerr); }},
        {"i18n",
         "  i18n check [--assets DIR] [--src DIR ...] [--no-measure]\n"
         "                 check the translation tables against the scenes, configuration and code\n",
         RunI18n},
        {"upgrades",
         "  upgrades DOC.json [--save FILE.dat]\n"
         "                 list every upgrade with its levels, values and prices as JSON\n",
         [](int argc, char** argv) { return qm::RunUpgradesTool(argc, argv); }},
    };
    return commands;
}

std::string Help() {
    std::string text = "usage: qm-tool COMMAND [ARGS]\n\ncommands:\n";
    // The usage texts are joined without a separator, so each must end with its own newline.
    for (const Command& c : Commands()) text += c.usage;
    text +=
        "\n"
        "options (a value follows as the next argument or after '=': --save F, --save=F):\n"
        "  -h, --help     show this text (also after a command: qm-tool config --help)\n"
        "  --version      show the version\n";
    return text;
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "qm-tool: missing command\n" << Help();
        return 2;
    }
    const char* command = argv[1];
    // Only the first argument is tested here. In "qm-tool config --help" the flag goes on to the
    // config handler.
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
        std::cout << Help();
        return 0;
    }
    if (std::strcmp(command, "--version") == 0) {
        // QM_VERSION has to expand to a string literal, since it is joined to its neighbours at
        // compile time.
        std::cout << "qm-tool " QM_VERSION "\n";
        return 0;
    }
    for (const Command& c : Commands())
        if (std::strcmp(command, c.name) == 0) return c.run(argc - 1, argv + 1);
    // An empty argument is reported as a command, because its first character is the terminator
    // and not '-'.
    std::cerr << "qm-tool: unknown " << (command[0] == '-' ? "option " : "command ") << command << "\n" << Help();
    return 2;
}

}  // namespace

int main(int argc, char** argv) { return qm::FinishStandardOutput(Run(argc, argv), "qm-tool"); }
