/*
 * Turns the arguments of `qm` into an AppOptions value, or into a message that says what is wrong
 * with them. ParseCommandLine hands over to ParseSimCommandLine when the first argument is "sim";
 * both register their options with an OptionParser, whose handlers write straight into local
 * option structs while it parses. A value handler returns nullopt to accept a value and a text to
 * refuse it. Rules about combinations of options run only after the whole line has parsed.
 * ApplyClockVariable and ResolveAdsMode work on the finished options, so a value from the command
 * line wins over its environment variable.
 */
#include "app/CommandLine.h"

#include "app/LocalClock.h"

#include "engine/OptionParser.h"
#include "engine/PrintableText.h"

#include <charconv>
#include <climits>
#include <cstdint>

namespace qm {

// The text is written by hand and nothing ties it to the parser, so an option added to or changed
// in ParseCommandLine, or a new word for --store or --ads, has to be entered here too.
std::string UsageText() {
    return "Usage: qm [options]\n"
           "       qm sim --waves N [--seed S] [--config DOC] [--strategy NAME] [--report FILE.html]\n"
           "       qm sim --waves N --seeds A-B [--jobs J] [--strategy NAME,...] [--report FILE.html]\n"
           "\n"
           "Runs the game in a window, or without one with --headless.\n"
           "\n"
           "Options (a value follows as the next argument or after '=': --seed 3, --seed=3):\n"
           "  --headless            run without a window at 60 frames per game second\n"
           "  --script FILE         run the driver script FILE and exit (with --headless, or in a window with\n"
           "                        --screenshot: the picture is taken when the script ends, or with\n"
           "                        --frame-times)\n"
           "  --frames N            run N frames and exit (with --screenshot: the frame to capture)\n"
           "  --screenshot PATH     write a PNG of the window after --frames frames, then exit\n"
           "  --window WxH          open the window at that size (e.g. 1280x720); without it the\n"
           "                        window opens where and as it was last time\n"
           "  --fullscreen          start fullscreen (F11 or Alt+Enter switches it in the game)\n"
           "  --show-fps            start with the frame-time overlay (F3) shown\n"
           "  --frame-times [FILE]  each frame's time in ms (start to start): one a line to FILE, or to\n"
           "                        stdout 60 frames a line; a window plays a --script with it too\n"
           "  --record FILE         write what you do in the window as a driver script that replays\n"
           "                        the game headless\n"
           "  --capture-audio FILE  with --screenshot: write what the mixer plays to FILE (raw signed\n"
           "                        16-bit stereo samples) instead of a sound device\n"
           "  --seed N              seed of the random source (same seed and input, same game)\n"
           "  --data-dir DIR        where the save file and the cached configuration live\n"
           "  --config FILE         use FILE as the shipped configuration document\n"
           "  --backend URL         backend base URL (else $QM_BACKEND_URL, else backend.json in the\n"
           "                        data directory); none means offline\n"
           "  --store-id ID         the app's store identifier (else $QM_STORE_ID, else backend.json)\n"
           "  --store BEHAVIOUR     the local in-app store: ok (sells), fail (never starts) or decline\n"
           "                        (declines every payment); else $QM_STORE, else ok\n"
           "  --clock YYYY-MM-DDTHH:MM:SS\n"
           "                        start the local clock at that moment; it goes on from there with\n"
           "                        real time (else $QM_CLOCK, else the machine's clock)\n"
           "  --intro               with --headless: show the intro on a first start\n"
           "  --ads MODE            the local rewarded-video network: fill, nofill, silent (never\n"
           "                        answers) or late (two loads of three answer after the game stopped\n"
           "                        waiting); else\n"
           "                        $QM_ADS, else fill in a window and nofill headless\n"
           "  --tutorial-done       start with every tutorial step finished (a player who has done it)\n"
           "  -v, --verbose         log info lines too\n"
           "  -h, --help            show this text\n"
           "  --version             show the version\n"
           "\n"
           "Keys: space starts a wave, t steps the speed, p pauses, m mutes, F11 or Alt+Enter\n"
           "switches fullscreen, Escape closes a popup, Home shows the whole base, F3 the frame times.\n"
           "\n"
           "Script commands (one per line, '#' starts a comment):\n"
           "  wait SECONDS | frames N | tap PATH | drag PATH PATH | key NAME | dump\n"
           "  export-save FILE | import-save FILE   (the settings' save export and import, to and from FILE)\n"
           "  expect JSON-POINTER OP VALUE   (OP: == != < <= > >=; or 'exists' / 'missing' without VALUE)\n"
           "\n"
           "Exit codes: 0 success, 1 a failed expectation or action, 2 bad usage or a bad script line,\n"
           "3 the game cannot start (no usable configuration document).\n"
           "\n"
           "qm sim: an autoplayer plays N waves of a fresh game headless at the highest speed and\n"
           "prints one row per wave; see qm sim --help.\n";
}

// Describes the smaller option set of ParseSimCommandLine and has to be kept in step with it by
// hand, as UsageText is with ParseCommandLine.
std::string SimUsageText() {
    return "Usage: qm sim --waves N [options]\n"
           "\n"
           "Plays a fresh game headless and offline with an autoplayer that uses only the player's\n"
           "controls, at the highest game speed, and prints one row per wave.\n"
           "\n"
           "Options:\n"
           "  --waves N             stop after N cleared waves (N >= 1)\n"
           "  --seed N              seed of the random source (same seed, same game)\n"
           "  --config DOC          play with the configuration document DOC (default: the shipped one)\n"
           "  --strategy NAME       the autoplayer's strategy (default: balanced; see the README)\n"
           "  --report FILE.html    also write a self-contained HTML report with plots\n"
           "  --json FILE           also write the summary and every wave as JSON\n"
           "  --seeds A-B           a sweep: play seeds A to B (or the one seed A), each in a process\n"
           "                        of its own, for every strategy named by --strategy (a list with\n"
           "                        commas; default: all), and report the wave where the wall falls\n"
           "  --jobs J              with --seeds: play up to J games at once (default 1, at most 64)\n"
           "  --tutorial-done       start with the tutorial finished (else the autoplayer follows it)\n"
           "  -v, --verbose         log info lines and every action of the autoplayer\n"
           "  --help                show this text\n"
           "\n"
           "Exit codes: 0 all N waves cleared, 1 the simulation could not run to an end (the game\n"
           "cannot start, a wave never ends, a control is missing), 2 bad usage, 3 the wall fell.\n"
           "A sweep exits with 0 when every game ended (cleared or fallen) and 1 when one could not.\n";
}

namespace {

// Shared by --clock and $QM_CLOCK. `where` names the source and opens the sentence; with an empty
// `where` the message starts with a space, which the --clock handler cuts off. The value goes
// through PrintableText because it is raw user input that ends up in a message.
CommandLineError BadClock(const std::string& where, std::string_view value) {
    return CommandLineError{where + " needs a local date and time such as 2027-01-05T10:00:00, found '" +
                            PrintableText(value) + "'"};
}

// The same four words are spelled out in both error messages about the mode and in UsageText, so a
// new mode has to be added there as well.
constexpr const char* kAdsModes[] = {"fill", "nofill", "silent", "late"};

// The comparison is exact: "Fill" and the empty string are no modes.
bool IsAdsMode(const std::string& text) {
    for (const char* mode : kAdsModes)
        if (text == mode) return true;
    return false;
}

/// "1280x720": two whole numbers within what a window can be.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // The first 'x' splits the text, and only a lower-case one counts. A second one, as in
    // "1280x720x2", stays in the height part and fails the check that the number reaches the end.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign. For "1280x720" the first call sees the
    // four characters "1280" and the second one "720".
    auto [pw, ew] = std::from_chars(begin, begin + x, w);
    auto [ph, eh] = std::from_chars(begin + x + 1, end, h);
    // Each number must fill its part completely: for "12a0x720" the first call stops after "12",
    // short of the 'x'. An empty part, as in "x720", and a number too large for int come back as
    // an error code.
    if (ew != std::errc() || pw != begin + x || eh != std::errc() || ph != end) return false;
    // Both limits are themselves allowed. This also refuses negative numbers, which from_chars
    // reads without complaint.
    if (w < 200 || h < 200 || w > 8192 || h > 8192) return false;
    // The outputs are written only once everything has passed, so a refused size leaves the
    // caller's values as they were.
    width = w;
    height = h;
    return true;
}

/// A value that must not be empty ("--report ''" names no file).
OptionParser::ValueHandler NonEmpty(std::string& into) {
    // The handler keeps a reference to the target string, which must therefore stay alive and in
    // place until parsing is over.
    return [&into](const std::string& value) -> OptionParser::Result {
        if (value.empty()) return "needs a value";
        into = value;
        return std::nullopt;
    };
}

// Wraps the number handler so that the optional stays empty when no seed is given; a seed of 0 is
// thus a real choice and differs from none.
OptionParser::ValueHandler Seed(std::optional<uint64_t>& into) {
    return [&into](const std::string& text) -> OptionParser::Result {
        uint64_t seed = 0;
        // Builds a number handler over the whole uint64_t range and calls it at once on the local
        // variable. Its refusal is passed on unchanged, and `into` is touched only after success.
        if (auto refused = OptionParser::Number<uint64_t>(seed, 0, UINT64_MAX)(text)) return refused;
        into = seed;
        return std::nullopt;
    };
}

// Parses what follows the word "sim". General settings go into the AppOptions and the simulator's
// own into a separate SimOptions, which is attached at the end.
std::variant<AppOptions, CommandLineError> ParseSimCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    // The simulator has no --headless option because it is always headless. ResolveAdsMode then
    // gives "nofill" for it unless $QM_ADS names another mode.
    o.headless = true;
    SimOptions sim;
    bool haveWaves = false;
    OptionParser parser("sim: ", "see qm sim --help");
    parser.Flag("help", 'h', [&] { o.help = true; })
        .Flag("verbose", 'v', [&] { o.verbose = true; })
        .Flag("tutorial-done", 0, [&] { o.tutorialDone = true; })
        .Value("waves",
               [&](const std::string& text) -> OptionParser::Result {
                   // Set before the number is checked, which does no harm: a refused number makes
                   // Parse return its own error before haveWaves is looked at.
                   haveWaves = true;
                   // The range starts at 1, so "--waves 0" is refused and never reaches the
                   // simulator.
                   return OptionParser::Number(sim.waves, 1, INT_MAX)(text);
               })
        .Value("seed", Seed(o.seed))
        .Value("config", o.configFile)
        .Value("strategy", NonEmpty(sim.strategy))
        .Value("report", NonEmpty(sim.report))
        .Value("json", NonEmpty(sim.json))
        .Value("seeds", NonEmpty(sim.seeds))
        .Value("jobs", NonEmpty(sim.jobs));
    // A syntax error is reported before the missing --waves, so the user hears first about what
    // was actually typed.
    if (auto error = parser.Parse(args)) return CommandLineError{*error};
    // A plain "qm sim --help" has to get through without --waves.
    if (!haveWaves && !o.help) return CommandLineError{"sim: --waves N is required (see qm sim --help)"};
    // The handlers above refer to the local `sim`, so it may be moved away only after Parse has
    // returned. A filled o.sim is also what tells a simulator run from a normal one.
    o.sim = std::move(sim);
    return o;
}

}  // namespace

std::variant<AppOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& args) {
    // The test for emptiness comes first because front() on an empty vector is undefined. Only the
    // first argument selects the simulator, and the word itself is dropped before the rest is
    // parsed.
    if (!args.empty() && args.front() == "sim") return ParseSimCommandLine({args.begin() + 1, args.end()});
    AppOptions o;
    OptionParser parser("", "see --help");
    parser.Flag("headless", 0, [&] { o.headless = true; })
        .Flag("help", 'h', [&] { o.help = true; })
        .Flag("version", 0, [&] { o.version = true; })
        .Flag("verbose", 'v', [&] { o.verbose = true; })
        .Flag("intro", 0, [&] { o.intro = true; })
        .Flag("tutorial-done", 0, [&] { o.tutorialDone = true; })
        .Flag("show-fps", 0, [&] { o.showFps = true; })
        .Flag("fullscreen", 0, [&] { o.fullscreen = true; })
        .Value("script", o.script)
        .Value("data-dir", o.dataDir)
        .Value("config", o.configFile)
        .Value("backend", o.backendUrl)
        .Value("store-id", o.storeId)
        .Value("screenshot", o.screenshot)
        .Value("capture-audio", o.captureAudio)
        .Value("record", NonEmpty(o.record))
        .Value("store",
               [&](const std::string& value) -> OptionParser::Result {
                   // With just these three words accepted, an empty o.store can only mean that the
                   // option was not given.
                   if (value != "ok" && value != "fail" && value != "decline") return "needs ok, fail or decline";
                   o.store = value;
                   return std::nullopt;
               })
        .Value("clock",
               [&](const std::string& text) -> OptionParser::Result {
                   o.clockStart = ParseLocalDateTime(text);
                   // An empty source name makes the message start with " needs"; substr(1) drops
                   // that space so that it reads like the other handlers' refusals.
                   if (!o.clockStart) return BadClock("", text).message.substr(1);
                   return std::nullopt;
               })
        .Value("ads",
               [&](const std::string& value) -> OptionParser::Result {
                   // ResolveAdsMode relies on this check and returns o.ads without testing it
                   // again.
                   if (!IsAdsMode(value)) return "takes fill, nofill, silent or late, not '" + PrintableText(value) + "'";
                   o.ads = value;
                   return std::nullopt;
               })
        .Value("window",
               [&](const std::string& size) -> OptionParser::Result {
                   if (!ParseWindowSize(size, o.windowWidth, o.windowHeight))
                       return "needs a size WxH, each from 200 to 8192 (e.g. 1280x720)";
                   return std::nullopt;
               })
        .OptionalValue("frame-times",
                       [&](const std::string& file) -> OptionParser::Result {
                           // A flag of its own is needed because the file name is optional: an
                           // empty name alone could not tell "print to stdout" from "not asked
                           // for".
                           o.frameTimes = true;
                           o.frameTimesFile = file;
                           return std::nullopt;
                       })
        .Value("seed", Seed(o.seed))
        .Value("frames", OptionParser::Number(o.frames, 0L, LONG_MAX));
    // The handlers hold references into `o`, and Parse runs while it is still this local object.
    // On an error the half-filled options are dropped and only the message is returned.
    if (auto error = parser.Parse(args)) return CommandLineError{*error};
    // A script needs one of three ways to run. With --headless and --screenshot together this test
    // passes, and the one for --screenshot below refuses the pair.
    if (!o.script.empty() && !o.headless && o.screenshot.empty() && !o.frameTimes)
        return CommandLineError{"--script needs --headless, --screenshot or --frame-times"};
    if (o.headless && o.frameTimes) return CommandLineError{"--frame-times needs a window: drop --headless"};
    if (o.headless && !o.screenshot.empty()) return CommandLineError{"--screenshot needs a window: drop --headless"};
    // Comes after the headless tests, so --headless with both --screenshot and --capture-audio is
    // answered with the advice to drop --headless.
    if (!o.captureAudio.empty() && o.screenshot.empty()) return CommandLineError{"--capture-audio needs --screenshot"};
    if (o.headless && !o.record.empty()) return CommandLineError{"--record needs a window: drop --headless"};
    return o;
}

std::optional<CommandLineError> ApplyClockVariable(AppOptions& options, const char* value) {
    // A start given with --clock ends the matter here: the variable is not even parsed, so a
    // malformed $QM_CLOCK goes unnoticed then. An empty variable counts as unset.
    if (options.clockStart || !value || !*value) return std::nullopt;
    options.clockStart = ParseLocalDateTime(value);
    // A failed parse leaves clockStart empty, as it was on entry, so the options are unchanged
    // when an error is returned.
    if (!options.clockStart) return BadClock("$QM_CLOCK", value);
    return std::nullopt;
}

std::variant<std::string, CommandLineError> ResolveAdsMode(const AppOptions& options, const char* environment) {
    // The command line comes first, and its value was already checked when it was parsed. An
    // unknown $QM_ADS is therefore reported only when --ads is absent.
    if (!options.ads.empty()) return options.ads;
    if (environment && *environment) {
        // The variable has been through no parser, so it is checked here against the same list of
        // modes.
        if (!IsAdsMode(environment))
            return CommandLineError{"QM_ADS takes fill, nofill, silent or late, not '" + std::string(environment) + "'"};
        return std::string(environment);
    }
    return std::string(options.headless ? "nofill" : "fill");
}

}  // namespace qm
