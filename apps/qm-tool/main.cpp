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

#include <cstring>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Picks one tool from the first argument and makes that tool's return value the exit status of the
// process. Tools taking argc and argv get both shifted by one, so the command name stands where a
// program name would; the backend and statistics tools get a vector of just the words after it,
// plus the output streams. Nothing is shared between commands, since one run reaches at most one
// of them. A missing or unknown command prints the help to standard error and returns 2, while
// help that was asked for goes to standard output with 0.
constexpr const char* kHelp =
    "usage: qm-tool COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  config parse DOC.json [DOC2.json ...] [--save FILE.dat] [--first-start]\n"
    "                 parse configuration documents in order and print the last result as JSON\n"
    "  config check DOC.json\n"
    "                 report every problem of a configuration document, one per line\n"
    "  save dump FILE\n"
    "                 print a save file as JSON\n"
    "  save write IN.json OUT.dat\n"
    "                 write a JSON state as a save file\n"
    "  serve-backend --config DOC --port P [--stats-log FILE] [--db FILE.sqlite] [--host ADDR]\n"
    "                 a development backend: DOC at /settings.php, /stats.php lines to FILE,\n"
    "                 statistics and analytics lines into the SQLite database\n"
    "  stats FILE.sqlite [--html FILE]\n"
    "                 players, sessions, play time, where players stop, ads and purchases\n"
    "  serve-backend --config DOC --port P [--stats-log FILE] [--host ADDR]\n"
    "                 a development backend: DOC at /settings.php, /stats.php lines to FILE\n"
    "  i18n check [--assets DIR] [--src DIR ...] [--no-measure]\n"
    "                 check the translation tables against the scenes, configuration and code\n"
    "  upgrades DOC.json [--save FILE.dat]\n"
    "                 list every upgrade with its levels, values and prices as JSON\n"
    "\n"
    "options:\n"
    "  --help         show this text (also after a command: qm-tool config --help)\n"
    "  --version      show the version\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "qm-tool: missing command\n" << kHelp;
        return 2;
    }
    const char* command = argv[1];
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
        std::cout << kHelp;
        return 0;
    }
    if (std::strcmp(command, "--version") == 0) {
        // Adjacent literals are joined at compile time, so QM_VERSION has to expand to a string
        // literal.
        std::cout << "qm-tool " QM_VERSION "\n";
        return 0;
    }
    // For `qm-tool config check a.json`, argc goes from 4 to 3 and the tool's argv[0] is "config".
    if (std::strcmp(command, "config") == 0) return qm::RunConfigTool(argc - 1, argv + 1);
    if (std::strcmp(command, "save") == 0) return qm::RunSaveTool(argc - 1, argv + 1);
    if (std::strcmp(command, "i18n") == 0) {
        // Stays empty in a build without SDL or when the fonts are not ready, and is passed on in
        // that state.
        qm::I18nCheck::Measure measure;
#if QM_HAS_SDL
        // Shared ownership lets the lambda carry the fonts with it: they live as long as any copy
        // of the measure, beyond this block.
        auto fonts = std::make_shared<qm::TextMeasure>();
        if (fonts->Ready())
            measure = [fonts](const std::string& text, const std::string& font, float size, float width, bool wrap) {
                return fonts->Measure(text, font, size, width, wrap);
            };
#endif
        return qm::RunI18nTool(argc - 1, argv + 1, measure);
    }
    if (std::strcmp(command, "upgrades") == 0) return qm::RunUpgradesTool(argc - 1, argv + 1);
    // With no further words argv + 2 equals argv + argc, which gives an empty vector.
    if (std::strcmp(command, "serve-backend") == 0)
        return qm::RunServeBackend(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    if (std::strcmp(command, "stats") == 0)
        return qm::RunStatsTool(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    // A leading dash only changes the wording: `--foo` is reported as an option, `foo` as a
    // command.
    std::cerr << "qm-tool: unknown " << (command[0] == '-' ? "option " : "command ") << command << "\n"
              << kHelp;
    return 2;
}
