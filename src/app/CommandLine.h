#pragma once
// Options of the `qm` program.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm {

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;
    /// A headless first start shows the intro too.
    bool intro = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string configFile;
    std::string backendUrl;
    std::string storeId;
    std::string screenshot;
    long frames = -1;  // headless without a script: run this many frames (-1: until quit)
};

struct CommandLineError {
    std::string message;
};

/// Parses argv; returns an error for unknown options and missing or malformed values.
std::variant<AppOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace qm
