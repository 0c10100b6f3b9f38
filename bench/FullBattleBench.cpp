// The game at full load: the time from process start to the first battle frame (headless, offline,
// first start).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qm {
namespace {

namespace fs = std::filesystem;

/// The game binary of the same build: bench/ and apps/ are siblings in the build tree.
fs::path GameBinary() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "apps" / "qm";
}

/// Starts `qm --headless` as a new player (fresh data directory, no backend) with a script that runs
/// one battle frame and dumps; the time is taken when the dump's line arrives, which is right after
/// that frame. The process then quits and is waited for outside the timing.
void BM_ProcessStartToFirstBattleFrame(benchmark::State& state) {
    const fs::path qm = GameBinary();
    if (!fs::exists(qm)) {
        state.SkipWithError(("no game binary at " + qm.string()).c_str());
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const fs::path root = pattern;
    const fs::path script = root / "first-frame.txt";
    std::ofstream(script) << "frames 1\ndump\n";
    // The child's environment: the parent's without a backend.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QM_BACKEND_URL=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int run = 0;
    for (auto _ : state) {
        const fs::path dataDir = root / ("data" + std::to_string(run++));
        std::vector<std::string> args = {qm.string(),  "--headless",     "--script", script.string(),
                                         "--data-dir", dataDir.string(), "--seed",   "1"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            state.SkipWithError("cannot start the game");
            break;
        }
        char c = 0;
        bool line = false;
        while (::read(out[0], &c, 1) == 1)
            if (c == '\n') {
                line = true;
                break;
            }
        const auto firstFrame = std::chrono::steady_clock::now();
        while (::read(out[0], &c, 1) == 1) {
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!line || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not reach its first battle frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
BENCHMARK(BM_ProcessStartToFirstBattleFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
