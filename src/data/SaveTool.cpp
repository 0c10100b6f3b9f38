/*
 * Turns a save file into JSON on stdout, and such JSON back into a save file. RunSaveTool takes
 * the subcommand from the first argument, lets OptionParser sort the rest into a help flag and
 * file operands, checks how many files there are and passes them to Dump or Write. The exit code
 * travels back through the return values; Error and Usage print their message to stderr and supply
 * the code in one step.
 */
#include "data/SaveTool.h"

#include "engine/OptionParser.h"

#include "data/AtomicFile.h"
#include "data/SaveCodec.h"
#include "data/SaveDataJson.h"
#include "data/SaveFormatError.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
namespace {

constexpr const char* kUsage =
    "usage: qm-tool save dump FILE\n"
    "       qm-tool save write IN.json OUT.dat\n";

int Error(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "qm-tool: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "qm-tool: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

int Dump(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!AtomicFile::Read(file, bytes, error)) return Error(file, error);
    try {
        // Decoding and conversion finish before the first byte is printed, so a rejected file
        // leaves stdout empty.
        const std::string json = SaveDataJson::Write(SaveCodec::Decode(bytes));
        std::fwrite(json.data(), 1, json.size(), stdout);
    } catch (const SaveFormatError& e) {
        return Error(file, e.what());
    }
    return 0;
}

int Write(const std::string& in, const std::string& out) {
    std::vector<uint8_t> text;
    std::string error;
    if (!AtomicFile::Read(in, text, error)) return Error(in, error);
    SaveData data;
    try {
        data = SaveDataJson::Read(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const std::runtime_error& e) {
        return Error(in, e.what());
    }
    // Reached only once the whole input has parsed, so bad JSON never touches an existing file at
    // `out`.
    if (!AtomicFile::Write(out, SaveCodec::Encode(data), error)) return Error(out, error);
    return 0;
}

}  // namespace

int RunSaveTool(int argc, char** argv) {
    // Needs argc of at least 1, since argv[0] is skipped: "save dump a.dat" leaves "dump" and
    // "a.dat".
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("save: a subcommand is needed");
    const std::string& cmd = args[0];
    if (cmd == "--help" || cmd == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::vector<std::string> files;
    bool help = false;
    OptionParser parser("save " + cmd + ": ", "");
    parser.Flag("help", 'h', [&] { help = true; }).Operands(OptionParser::Collect(files));
    if (auto error = parser.Parse({args.begin() + 1, args.end()})) return Usage(*error);
    // Help comes before the subcommand is checked, so even an unknown one followed by --help
    // prints the usage and returns 0.
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cmd == "dump") {
        if (files.size() != 1) return Usage("save dump takes one FILE");
        return Dump(files[0]);
    }
    if (cmd == "write") {
        if (files.size() != 2) return Usage("save write takes IN.json and OUT.dat");
        return Write(files[0], files[1]);
    }
    // An empty cmd is fine here: its cmd[0] is the null character, so it is reported as an unknown
    // subcommand.
    if (cmd[0] == '-') return Usage("save: unknown option '" + cmd + "'");
    return Usage("save: unknown subcommand '" + cmd + "'");
}

}  // namespace qm
