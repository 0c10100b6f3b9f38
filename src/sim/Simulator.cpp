/*
 * Plays one game with the autoplayer and turns the result into table rows, output files and an
 * exit code. Run checks the options and output paths, hands a range of seeds over to Sweep, and
 * otherwise boots the game in a temporary data directory. Play then loops: it reads the game into
 * a GameView, lets the recorder follow the waves, tests for an end, asks the player for one action
 * and advances the frames. The steps share summary_: the constructor fills in the settings, Play
 * the waves and the outcome, and Report only reads it, so Report has to come after Play.
 */
#include "sim/Simulator.h"

#include "data/TextFile.h"
#include "state/Config.h"
#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"
#include "sim/Autoplayer.h"
#include "sim/GameView.h"
#include "sim/HtmlReport.h"
#include "sim/ProgressLine.h"
#include "sim/Sweep.h"
#include "sim/WaveRecorder.h"
#include "sim/WaveTable.h"

#include "engine/Log.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// A data directory of its own, so that every simulation starts as a new player and no run touches
/// the developer's save. Removed with the object.
class TempDataDir {
public:
    // mkdtemp replaces the X characters inside the string it is given, hence the writable buffer.
    // On failure path_ stays empty; Run tests for that, and the destructor then removes nothing.
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDataDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

bool ReadWholeFile(const std::string& path, std::string& text) {
    return static_cast<bool>(ReadTextFile(path, text, file_cap::kConfiguration));
}

// Builds a line such as "wave 3/20 running: 12/40 killed, 5 on the field | wall 80/100 | coins 250
// | gems 4 | 32x". A negative wave size means it is not known, and the "/40" is left out. With 2
// waves cleared and none running, the line starts "between waves 2 and 3 of 20".
std::string ProgressText(const SimSummary& s, const WaveRecorder& recorder, const GameView& v) {
    std::ostringstream text;
    // Fixed notation with no decimals rounds the float amounts to whole numbers and keeps large
    // ones out of exponent form.
    text.setf(std::ios::fixed);
    text.precision(0);
    if (const auto& current = recorder.Current()) {
        text << "wave " << current->wave << "/" << s.wavesAsked << " running: " << current->kills;
        if (current->zombies >= 0) text << "/" << current->zombies;
        text << " killed, " << v.enemiesOnField << " on the field";
    } else {
        text << "between waves " << v.wave << " and " << v.wave + 1 << " of " << s.wavesAsked;
    }
    text << " | wall " << v.wallHealth << "/" << v.maxWallHealth << " | coins " << v.money << " | gems "
         << v.gems << " | " << v.timeScale << "x";
    return text.str();
}

}  // namespace

Simulator::Simulator(AppOptions options, std::ostream& out, std::ostream& err, bool liveProgress)
    : options_(std::move(options)), out_(out), err_(err), liveProgress_(liveProgress) {
    // Reads options_ and not the parameter, which has been moved from by now.
    const SimOptions& sim = *options_.sim;
    summary_.wavesAsked = sim.waves;
    summary_.seed = options_.seed;
    summary_.config = options_.configFile.empty() ? "shipped assets/data.json" : options_.configFile;
}

void Simulator::Play(DriverHost& host, Autoplayer& player, double (*wallClock)()) {
    summary_.strategy = player.strategy().name;
    summary_.strategySummary = player.strategy().summary;
    summary_.upgradeOrder = player.strategy().upgradeOrder;
    const double began = wallClock();
    WaveRecorder recorder;
    ProgressLine progress(err_, liveProgress_);
    out_ << WaveTable::Header() << '\n' << std::flush;

    long framesWithoutBattle = 0;
    double idleSince = -1;
    int failedActionsInRow = 0;
    // Only fills in the summary; each caller must still break out of the loop itself.
    auto abort = [&](std::string reason) {
        summary_.outcome = SimSummary::Outcome::Aborted;
        summary_.abortReason = std::move(reason);
    };
    for (;;) {
        if (host.StopRequested() || QuitSignals::Requested()) {
            abort("interrupted");
            break;
        }
        const GameView view = GameView::FromDump(host.DumpOf(GameView::kMembers));
        // Observe yields a record on the look at which a wave is finished. Its row is printed
        // before the tests for an end below, so the last wave of a run gets its row too.
        if (auto finished = recorder.Observe(view, wallClock())) {
            progress.Clear();
            out_ << WaveTable::Row(*finished) << '\n' << std::flush;
        }
        summary_.waves = recorder.Waves();
        // Tested before the number of cleared waves: if one look shows both the fallen wall and
        // the last wave cleared, the run counts as fallen.
        if (view.gameOver) {
            summary_.outcome = SimSummary::Outcome::Fell;
            break;
        }
        if (recorder.Cleared() >= summary_.wavesAsked) {
            summary_.outcome = SimSummary::Outcome::Cleared;
            break;
        }
        // Until the battle is set up the player is not asked for anything; only frames pass. The
        // counter is not reset, so the limit holds for such frames over the whole run.
        if (!view.gameLoaded) {
            if (++framesWithoutBattle > kStartupFrames) {
                abort("the game scene never set a battle up (the dump has no \"gameLoaded\": true)");
                break;
            }
            host.AdvanceFrame();
            continue;
        }
        if (const auto& current = recorder.Current(); current && current->gameSeconds > kWaveLimit) {
            abort("wave " + std::to_string(current->wave) + " did not end within " +
                  std::to_string(static_cast<int>(kWaveLimit)) + " game seconds");
            break;
        }
        // idleSince is the game time at which the current gap between waves was first seen, and -1
        // while a wave runs. A gap first seen at 120 s aborts the run once the game time is past
        // 1020 s.
        if (view.waveActive) {
            idleSince = -1;
        } else if (idleSince < 0) {
            idleSince = view.time;
        } else if (view.time - idleSince > kIdleLimit) {
            abort("the autoplayer did not start wave " + std::to_string(view.wave + 1) + " within " +
                  std::to_string(static_cast<int>(kIdleLimit)) + " game seconds");
            break;
        }
        const PlayerAction action = player.Decide(view);
        if (options_.verbose) {
            char at[32];
            std::snprintf(at, sizeof at, "%9.1f", view.time);
            progress.Clear();
            err_ << "sim: " << at << " s  " << action.Describe() << '\n';
        }
        if (action.Acts()) {
            // An empty error string means success. The 21st failure in a row aborts the run; a
            // success resets the count, while a look without an action leaves it as it is.
            if (const std::string error = Autoplayer::Perform(host, action); !error.empty()) {
                progress.Clear();
                err_ << "sim: " << action.Describe() << " failed: " << error << '\n';
                if (++failedActionsInRow > 20) {
                    abort("the player's controls keep failing: " + error);
                    break;
                }
            } else {
                failedActionsInRow = 0;
            }
            // A frame passes after a failed action too, so that the next look can find the game in
            // a new state.
            host.AdvanceFrame();
        } else {
            // The number of frames follows from the view taken above, and the game is not looked
            // at in between. During a wave this saves dumps, at the price of noticing a fallen
            // wall or a finished wave up to a few frames late.
            for (int i = 0; i < (view.waveActive ? kBattleFramesPerLook : 1); ++i) host.AdvanceFrame();
        }
        progress.Update(ProgressText(summary_, recorder, view), wallClock());
    }
    progress.Clear();
    // Every way out of the loop ends here, so an aborted run also reports its waves, notes,
    // purchases and duration.
    summary_.waves = recorder.Waves();
    summary_.notes = player.Notes();
    summary_.upgradesBought = player.upgradesBought();
    summary_.expansionsBought = player.expansionsBought();
    summary_.wallSeconds = wallClock() - began;
}

int Simulator::Run() {
    const SimOptions& sim = *options_.sim;
    std::string shipped;
    // The document is read before anything is started, and its text is kept for SetShippedDocument
    // below. Without a configuration file the string stays empty and the game keeps its own
    // document.
    if (!options_.configFile.empty() && !ReadWholeFile(options_.configFile, shipped)) {
        err_ << "qm sim: cannot read the configuration document '" << options_.configFile << "'\n";
        return kBadUsage;
    }
    // Output files are found unwritable now rather than after a long run.
    for (const auto& [file, what] : {std::pair{sim.report, "report"}, std::pair{sim.json, "summary"}}) {
        if (file.empty()) continue;
        // Append mode keeps the content of an existing file, but creates a missing one. A run that
        // ends before Report therefore leaves an empty file behind.
        std::ofstream probe(file, std::ios::app);
        if (!probe) {
            err_ << "qm sim: cannot write the " << what << " '" << file << "'\n";
            return kBadUsage;
        }
    }
    // A sweep leaves here, before this process makes a data directory or a game of its own.
    if (!sim.seeds.empty()) {
        std::string error;
        std::optional<SweepPlan> plan = SweepPlan::FromOptions(options_, error);
        if (!plan) {
            err_ << "qm sim: " << error << "\n";
            return kBadUsage;
        }
        // Every game of the sweep is this program run again.
        return Sweep(options_, std::move(*plan), "/proc/self/exe", out_, err_, liveProgress_).Run();
    }
    if (!sim.jobs.empty()) {
        err_ << "qm sim: --jobs plays the games of a sweep at once: it needs --seeds\n";
        return kBadUsage;
    }
    const Strategy* strategy = Strategy::Find(sim.strategy);
    if (!strategy) {
        err_ << "qm sim: unknown strategy '" << sim.strategy << "' (known: " << Strategy::Names() << ")\n";
        return kBadUsage;
    }
    // Declared before the services and the app, so it is destroyed after them and the directory
    // outlasts everything that uses it.
    TempDataDir dataDir;
    if (dataDir.path().empty()) {
        err_ << "qm sim: cannot make a temporary data directory\n";
        return kAborted;
    }
    if (options_.verbose) SetLogThreshold(LogLevel::Info);

    HeadlessServices::Options serviceOptions;
    serviceOptions.dataDirectory = dataDir.path();
    serviceOptions.network = false;
    HeadlessServices services(serviceOptions);
    // The game gets a changed copy with the temporary directory and no backend address; options_
    // keeps what the user asked for.
    AppOptions appOptions = options_;
    appOptions.dataDir = dataDir.path();
    appOptions.backendUrl.clear();
    GameApp app(appOptions, services.View(), Config{});
    if (!shipped.empty()) app.SetShippedDocument(std::move(shipped));
    QuitSignals::Install();
    app.Boot();
    // The host holds references into app through the lambda, so it has to be declared after app
    // and go first.
    HeadlessHost host(app.world(), app.dump(), app.pointer(), [&app](double dt) { app.Frame(dt); });
    host.SetStopCheck([] { return QuitSignals::Requested(); });

    // Start-up is driven frame by frame until the app is ready. A fatal error is tested before the
    // frame limit, so its own message is the one printed. Both failures shut the app down and skip
    // Report, so no summary is written.
    for (long frame = 0; !app.Ready(); ++frame) {
        if (const std::string fatal = app.FatalError(); !fatal.empty()) {
            err_ << "qm sim: the game cannot start: " << fatal << "\n";
            app.Shutdown();
            return kAborted;
        }
        if (frame >= kStartupFrames || QuitSignals::Requested()) {
            err_ << "qm sim: start-up did not reach the game scene within " << kStartupFrames << " frames\n";
            app.Shutdown();
            return kAborted;
        }
        host.AdvanceFrame();
    }
    Autoplayer player(*strategy);
    Play(host, player, &SteadySeconds);
    app.Quit(std::chrono::milliseconds(0));
    // Leaks are printed but do not change the exit code.
    if (const LeakReport leaks = app.Shutdown(); !leaks.Clean())
        err_ << "qm sim: " << leaks.Describe() << "\n";
    return Report();
}

// Writes the report and the JSON before looking at the outcome, so aborted runs get their files
// too; a sweep relies on this to read why a game stopped. A failed write returns kAborted even
// when all waves were cleared.
int Simulator::Report() {
    for (const std::string& note : summary_.notes) err_ << "qm sim: note: " << note << '\n';
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", summary_.wallSeconds);
    out_ << summary_.OutcomeText() << " in " << took << " s (strategy " << summary_.strategy << ", "
         << summary_.upgradesBought << " upgrades and " << summary_.expansionsBought
         << " expansions bought)\n";
    if (!options_.sim->report.empty()) {
        std::string error;
        if (!HtmlReport::Write(options_.sim->report, summary_, error)) {
            err_ << "qm sim: " << error << '\n';
            return kAborted;
        }
    }
    if (!options_.sim->json.empty()) {
        std::ofstream json(options_.sim->json, std::ios::binary | std::ios::trunc);
        json << summary_.ToJson().dump(1) << '\n';
        // Closing flushes the buffer, so the test below also catches errors that show only then,
        // such as a full disk.
        json.close();
        if (!json) {
            err_ << "qm sim: cannot write the summary '" << options_.sim->json << "'\n";
            return kAborted;
        }
    }
    switch (summary_.outcome) {
        case SimSummary::Outcome::Cleared:
            return kCleared;
        case SimSummary::Outcome::Fell:
            return kFell;
        case SimSummary::Outcome::Aborted:
            break;
    }
    err_ << "qm sim: " << summary_.abortReason << '\n';
    return kAborted;
}

}  // namespace qm
