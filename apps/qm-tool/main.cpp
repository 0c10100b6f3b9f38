// qm-tool: developer utilities for the game's files. Each command lives with its subsystem.
#include "data/SaveTool.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "usage: qm-tool COMMAND ...\n"
    "       qm-tool --help | --version\n"
    "commands:\n"
    "  save dump FILE              print a save file as JSON\n"
    "  save write IN.json OUT.dat  write a JSON state as a save file\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const char* cmd = argv[1];
    if (std::strcmp(cmd, "--help") == 0 || std::strcmp(cmd, "-h") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (std::strcmp(cmd, "--version") == 0) {
        std::puts("qm-tool " QM_VERSION);
        return 0;
    }
    if (std::strcmp(cmd, "save") == 0) return qm::RunSaveTool(argc - 1, argv + 1);
    std::fprintf(stderr, "qm-tool: unknown %s '%s'\n%s", cmd[0] == '-' ? "option" : "command", cmd, kUsage);
    return 2;
}
