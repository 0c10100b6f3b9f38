/*
 * Plays many games at once, each as a child process running this program, and gathers their
 * summaries into one table and report. Run keeps up to plan_.jobs children going: Start makes a
 * directory per game and forks, the loop polls for children that ended, and Finish turns each
 * one's files into a SimSummary. games_ and runs_ are parallel, so one index names both the
 * planned game and its result. The directories are removed only after every started child has been
 * collected.
 */
#include "sim/Sweep.h"

#include "data/TextFile.h"

#include "app/QuitSignals.h"
#include "sim/HtmlReport.h"
#include "sim/ProgressLine.h"
#include "sim/SweepSpread.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string ReadText(const std::filesystem::path& path) {
    std::string text;
    (void)ReadTextFile(path.string(), text, file_cap::kTool);  // a game that wrote nothing says nothing
    return text;
}

/// The last non-empty line of a game's standard error: why it could not go on.
std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = line;
    return last;
}

// Decodes the status from waitpid, which is not the exit code itself: on Linux a game that exits
// with 3 gives 768, which becomes "exit code 3".
std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

// A child that has been started and not yet collected. index points into games_ and runs_; began
// serves as the start time for games that leave no readable summary.
struct Sweep::Running {
    size_t index;
    pid_t pid;
    std::filesystem::path directory;
    double began;
};

// games_ is built from plan_, as the parameter has been moved from. Members are initialised in the
// order of their declaration, so plan_ must be declared before games_.
Sweep::Sweep(AppOptions options, SweepPlan plan, std::string executable, std::ostream& out, std::ostream& err,
             bool liveProgress)
    : options_(std::move(options)),
      plan_(std::move(plan)),
      executable_(std::move(executable)),
      out_(out),
      err_(err),
      liveProgress_(liveProgress),
      games_(plan_.Games()) {}

std::vector<std::string> Sweep::GameArguments(const AppOptions& options, const SweepPlan::Game& game,
                                              const std::string& jsonPath) {
    // The child gets a single --seed and no --seeds, so it plays one game and does not start a
    // sweep of its own. The report and job options are not passed on, since this process handles
    // them.
    std::vector<std::string> args = {"sim",    "--waves",          std::to_string(options.sim->waves),
                                     "--seed", std::to_string(game.seed), "--strategy",
                                     game.strategy->name, "--json", jsonPath};
    if (!options.configFile.empty()) {
        args.push_back("--config");
        args.push_back(std::filesystem::absolute(options.configFile).string());
    }
    if (options.tutorialDone) args.push_back("--tutorial-done");
    return args;
}

bool Sweep::Start(size_t index, const std::string& directory, std::vector<Running>& running) {
    const SweepPlan::Game& game = games_[index];
    // The name joins strategy and seed, as in "balanced-7", and keeps the output files of games
    // running side by side apart.
    const std::filesystem::path dir =
        std::filesystem::path(directory) / (game.strategy->name + "-" + std::to_string(game.seed));
    std::error_code made;
    std::filesystem::create_directory(dir, made);
    if (made) {
        err_ << "qm sim: cannot make the directory " << dir << ": " << made.message() << '\n';
        return false;
    }
    std::vector<std::string> args = GameArguments(options_, game, (dir / "summary.json").string());
    args.insert(args.begin(), executable_);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here until the exec. The
    // null pointer marks the end for execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string(),
                      tmp = dir.string();
    out_.flush();
    err_.flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
        err_ << "qm sim: cannot start a game process: " << std::strerror(errno) << '\n';
        return false;
    }
    // Only the child runs this block. It points its output at files, so that games do not write
    // into the table or the progress line, and takes its input from /dev/null. Each failure leaves
    // through _exit, which skips the destructors and stream flushes that belong to the parent; the
    // game is then reported as "exit code 127, it wrote no summary".
    if (pid == 0) {
        // The game's temporary data directory lands in its own directory of the sweep.
        ::setenv("TMPDIR", tmp.c_str(), 1);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = ::open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || in < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(in, 0) < 0) ::_exit(127);
        ::execv(executable_.c_str(), argv.data());
        ::_exit(127);
    }
    running.push_back({index, pid, dir, SteadySeconds()});
    return true;
}

// The summary file decides, not the exit status: a game whose wall fell exits with 3 and is still
// a full result. The status is used only when no summary can be read, together with the last line
// the game wrote to its standard error.
void Sweep::Finish(const Running& game, int status) {
    const SweepPlan::Game& planned = games_[game.index];
    SimSummary& run = runs_[game.index];
    std::string error;
    std::optional<SimSummary> read;
    const std::filesystem::path json = game.directory / "summary.json";
    if (std::filesystem::exists(json)) {
        // The last argument turns exceptions off, so broken text gives a discarded value. That
        // includes an empty file, which a game leaves when it stops between its check of the
        // output path and its report.
        const auto doc = nlohmann::ordered_json::parse(ReadText(json), nullptr, false);
        if (doc.is_discarded())
            error = "its summary is not JSON";
        else
            read = SimSummary::FromJson(doc, error);
    } else {
        error = "it wrote no summary";
    }
    if (read) {
        run = std::move(*read);
    } else {
        run.abortReason = Describe(status) + ", " + error;
        if (const std::string last = LastLine(ReadText(game.directory / "err.txt")); !last.empty())
            run.abortReason += ": " + last;
        run.outcome = SimSummary::Outcome::Aborted;
        run.wallSeconds = SteadySeconds() - game.began;
    }
    // Taken from the plan in both cases, so that the tables group the runs by what was asked for,
    // whatever the file said.
    run.strategy = planned.strategy->name;
    run.seed = planned.seed;
    run.wavesAsked = plan_.waves;
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", run.wallSeconds);
    out_ << run.strategy << " seed " << planned.seed << ": " << run.OutcomeText() << " (" << took << " s)\n"
         << std::flush;
}

int Sweep::Run() {
    // Every run starts out as "not played" with the default outcome Aborted. Games that are never
    // started keep this and are listed as aborted at the end.
    runs_.assign(games_.size(), SimSummary{});
    for (size_t i = 0; i < games_.size(); ++i) {
        runs_[i].strategy = games_[i].strategy->name;
        runs_[i].seed = games_[i].seed;
        runs_[i].wavesAsked = plan_.waves;
        runs_[i].abortReason = "not played";
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-sweep-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        err_ << "qm sim: cannot make a temporary directory for the sweep\n";
        return 1;
    }
    const std::string directory = pattern;
    QuitSignals::Install();
    const double began = SteadySeconds();
    ProgressLine progress(err_, liveProgress_);
    std::vector<Running> running;
    size_t next = 0, done = 0;
    bool failed = false, interrupted = false;
    while (done < games_.size()) {
        // Done once: the running games are asked to end and no new ones start. The loop goes on
        // until they are collected, so their results still count.
        if (QuitSignals::Requested() && !interrupted) {
            interrupted = true;
            for (const Running& r : running) ::kill(r.pid, SIGTERM);
            next = games_.size();
        }
        // Fills the free places. With 5 games and 2 jobs, games 0 and 1 start at once, and game 2
        // when either of them has ended. After a failed start no more are tried, but those already
        // running play on.
        while (!interrupted && !failed && running.size() < static_cast<size_t>(plan_.jobs) && next < games_.size()) {
            if (!Start(next, directory, running)) {
                failed = true;
                break;
            }
            ++next;
        }
        // Reached with games left over only after an interruption or a failed start.
        if (running.empty()) break;
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // WNOHANG returns at once while the child still runs. Asking for each pid by itself
            // leaves other children of this process alone.
            if (::waitpid(it->pid, &status, WNOHANG) == it->pid) {
                progress.Clear();
                Finish(*it, status);
                ++done;
                reaped = true;
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        // Sleeps only when no game ended, so that a freed place is filled without delay and
        // waiting does not keep a core busy.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        char line[160];
        std::snprintf(line, sizeof line, "sweep: %zu of %zu games done, %zu running, %.0f s", done, games_.size(),
                      running.size(), SteadySeconds() - began);
        progress.Update(line, SteadySeconds());
    }
    progress.Clear();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);

    const std::vector<SweepSpread> spreads = SweepSpread::Of(runs_);
    out_ << '\n' << SweepSpread::Table(spreads, runs_);
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", SteadySeconds() - began);
    out_ << games_.size() << " games over seeds " << plan_.firstSeed << " to " << plan_.lastSeed << " in " << took
         << " s with " << plan_.jobs << (plan_.jobs == 1 ? " job\n" : " jobs\n");
    // Aborted games, including those not played, and a failed report give 1. A fallen wall is an
    // ordinary result here and leaves the code at 0, unlike in a single game.
    int exitCode = 0;
    for (const SimSummary& run : runs_) {
        if (run.outcome != SimSummary::Outcome::Aborted) continue;
        err_ << "qm sim: " << run.strategy << " seed " << (run.seed ? *run.seed : 0) << " aborted: " << run.abortReason
             << '\n';
        exitCode = 1;
    }
    if (interrupted) err_ << "qm sim: the sweep was interrupted\n";
    // Written after an interruption or a failed start too, with the games that were not played
    // among the runs.
    if (!options_.sim->report.empty()) {
        std::string error;
        if (!HtmlReport::WriteSweep(options_.sim->report, plan_, runs_, error)) {
            err_ << "qm sim: " << error << '\n';
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace qm
