#pragma once
// Options of the `qm` program.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm {

/// `qm sim`: an autoplayer plays the game headless and reports each wave.
struct SimOptions {
    int waves = 0;
    /// Empty: the default strategy.
    std::string strategy;
    /// Where to write the HTML report; empty: none.
    std::string report;
    /// Where to write the summary with every wave as JSON; empty: none.
    std::string json;
    /// A sweep: "A-B" plays seeds A to B, each in a process of its own, up to `jobs` at once. Both
    /// are kept as written and checked by the sweep; empty: one game.
    std::string seeds;
    std::string jobs;
};

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;
    /// A headless first start shows the intro too.
    bool intro = false;
    /// Every tutorial step counts as finished from the start (tests and simulations of a player
    /// past the tutorial).
    bool tutorialDone = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string configFile;
    std::string backendUrl;
    std::string storeId;
    /// How the local in-app store behaves: "ok", "fail" or "decline"; empty: $QM_STORE, else ok.
    std::string store;
    /// The local moment the clock starts at, in ticks (--clock); none: $QM_CLOCK, else the machine's clock.
    std::optional<int64_t> clockStart;
    std::string screenshot;
    /// With --screenshot: the mixer's output goes to this file (raw 16-bit stereo) instead of a device.
    std::string captureAudio;
    /// How the local rewarded-video network answers: "fill", "nofill", "silent" or "late"; empty:
    /// $QM_ADS, else the front end's default (ResolveAdsMode).
    std::string ads;
    /// Window size in points (--window WxH); 0 fits a portrait window to the display.
    int windowWidth = 0;
    int windowHeight = 0;
    /// Start with the frame-time overlay shown.
    bool showFps = false;
    /// Print the frame times (start to start, waits included) as QM-FRAME-TIMES lines.
    bool frameTimes = false;
    /// Start the window fullscreen.
    bool fullscreen = false;
    /// With frameTimes: write them to this file, one a line, instead.
    std::string frameTimesFile;
    /// Write what the player does in the window as a driver script to this file.
    std::string record;
    long frames = -1;  // headless without a script: run this many frames (-1: until quit)
    /// Set by the `sim` subcommand, which takes --seed, --config and -v of the options above.
    std::optional<SimOptions> sim;
};

struct CommandLineError {
    std::string message;
};

/// Parses argv; returns an error for unknown options and missing or malformed values. A first
/// argument "sim" selects the simulator and its own, smaller set of options.
std::variant<AppOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& args);
/// When no --clock was given, takes the start of the clock from the environment variable's value
/// (null or empty: none). An error for a value that is no local date and time.
std::optional<CommandLineError> ApplyClockVariable(AppOptions& options, const char* value);
std::string UsageText();

/// The video network's mode: --ads, else a non-empty $QM_ADS (`environment`, may be null), else
/// "fill" in a window and "nofill" headless, so that scripts and simulations see no offers unless
/// they ask. An unknown $QM_ADS is an error.
std::variant<std::string, CommandLineError> ResolveAdsMode(const AppOptions& options, const char* environment);
std::string SimUsageText();

}  // namespace qm
