// The game at full load: one drawn frame of a full battle, and the time from process start to the
// first battle frame (headless, offline, first start).
//
// The battle is the real game (GameApp with the headless services, the shipped scene and a copy of
// the shipped balance) brought to full load as a player would and then held there: a first wave of
// walkers whose health does not run out, so that the field stays full; nine towers raised to level
// 10 and kept stocked, so that they fire every second at ten zombies each; twenty workers walking
// between the crafter and the towers; the HUD's ammunition total and balances refreshing. The
// zombie cap is 150 as in the game, and 1,500 for the benchmark's large case only.

#include "app/GameApp.h"
#include "engine/World.h"
#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "battle/Building.h"
#include "enemies/EnemySpawner.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"
#include "towers/Tower.h"
#include "towers/WorkerSpawner.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <cstring>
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
using Json = nlohmann::ordered_json;

constexpr int kTowers = 9;
constexpr int kTowerLevel = 10;
constexpr int kWorkers = 20;

/// A directory under the system temp folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "qm-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// The shipped balance with a first wave of `zombies` walkers from the front that cannot be killed,
/// twenty workers, and a short build time.
std::string BattleDocument(int zombies) {
    std::ifstream in(fs::path(QM_SOURCE_DIR) / "assets" / "data.json");
    Json doc = Json::parse(in);
    Json& g = doc["game_data"];
    g["waves"]["z1_base"] = 1e9;
    g["waves"]["z1_rate"] = 0;
    const int groups = 5;
    Json plan = Json::array();
    for (int i = 0; i < groups; ++i)
        plan.push_back({-50 + 25 * i < 0 ? 360 - 50 + 25 * i : -50 + 25 * i, "z1",
                        zombies / groups + (i < zombies % groups ? 1 : 0)});
    g["waves_plan"]["1"] = plan;
    Json& workers = g["upgrades"]["worker"]["workers"];
    workers["start"] = kWorkers;
    workers["max"] = kWorkers + 10;
    g["settings"]["tower_build_time"] = 0.5;
    // A headshot takes all of a zombie's health: without them no walker dies and the field stays full.
    g["upgrades"]["tower"]["tower_headshot"]["start"] = 0;
    return doc.dump();
}

class FullBattle {
public:
    FullBattle(int zombies, int timeScale) {
        HeadlessServices::Options serviceOptions;
        serviceOptions.dataDirectory = dir_.path().string();
        services_ = std::make_unique<HeadlessServices>(serviceOptions);
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = dir_.path().string();
        // A player past the tutorial: a new one is led by it, and the start-wave button waits for it.
        options.tutorialDone = true;
        app_ = std::make_unique<GameApp>(options, services_->View(), Config{});
        app_->SetShippedDocument(BattleDocument(zombies));
        app_->Boot();
        host_ = std::make_unique<HeadlessHost>(app_->world(), app_->dump(), app_->pointer(),
                                               [this](double dt) { app_->Frame(dt); });
        for (int i = 0; i < 3600 && !(app_->Ready() && app_->world().Single<Game>() && app_->world().Single<Game>()->gameLoaded); ++i)
            host_->AdvanceFrame();
        if (!app_->world().Single<Game>() || !app_->world().Single<EnemySpawner>()) {
            error_ = "the game scene did not set a battle up";
            return;
        }
        Game& game = *app_->world().Single<Game>();
        app_->world().Single<EnemySpawner>()->maxZombies = zombies;
        // Towers are bought as a player buys them: a tap on a free slot.
        for (int i = 0; i < kTowers && i < static_cast<int>(game.buildingSlots.size()); ++i)
            if (std::string e = host_->Tap(game.buildingSlots[static_cast<size_t>(i)]->gameObject().Path());
                !e.empty()) {
                error_ = e;
                return;
            }
        Run(60);
        for (Tower* tower : Towers())
            tower->gameObject().GetComponent<Building>()->UpgradeLevel(kTowerLevel, false);
        Stock();
        if (std::string e = host_->Tap("Canvas/HUD/ButtonSpawn"); !e.empty()) {
            error_ = e;
            return;
        }
        // Speed 1 while the field fills and settles, then the speed measured.
        Run(300);
        for (int i = 0; i < 6 && game.timeScale != timeScale; ++i)
            host_->Tap("Canvas/HUD/BottomBar/ButtonSpeed");
        Run(30);
    }
    ~FullBattle() {
        host_.reset();
        if (app_) app_->Shutdown();
    }

    void Frame() {
        Stock();
        host_->AdvanceFrame();
    }
    const std::string& error() const { return error_; }
    std::vector<Tower*> Towers() const {
        std::vector<Tower*> out;
        if (const SceneObject* container = app_->world().Single<Game>()->buildingContainer.Get())
            for (SceneObject* child : container->Children())
                if (Tower* t = child->GetComponent<Tower>()) out.push_back(t);
        return out;
    }
    Json Dump() { return host_->Dump(); }

private:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    /// The towers never run dry, so every frame has its shots.
    void Stock() {
        for (Tower* t : Towers()) t->bullets = t->maxBullets;
    }

    ScratchDir dir_;
    std::unique_ptr<HeadlessServices> services_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<HeadlessHost> host_;
    std::string error_;
};

/// One drawn frame (1/60 s of real time) of the full battle; at 32x a frame runs 16 simulation steps.
void BM_FullBattleFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    const int timeScale = static_cast<int>(state.range(1));
    FullBattle battle(zombies, timeScale);
    if (!battle.error().empty()) {
        state.SkipWithError(battle.error().c_str());
        return;
    }
    for (auto _ : state) battle.Frame();
    const Json d = battle.Dump();
    state.counters["zombies"] = d["enemies"].value("onField", 0);
    state.counters["towers"] = static_cast<double>(battle.Towers().size());
    state.counters["workers"] = d["workers"].value("count", 0);
    state.counters["bullets"] = d.value("bulletsInFlight", 0);
    state.counters["speed"] = d.value("timeScale", 0);
    // Simulation steps per drawn frame: no step's scaled delta exceeds 2/60 s.
    state.counters["steps"] = timeScale <= 2 ? 1 : timeScale / 2;
}
BENCHMARK(BM_FullBattleFrame)
    ->ArgNames({"zombies", "speed"})
    ->Args({150, 1})
    ->Args({150, 32})
    ->Args({300, 1})
    ->Args({600, 1})
    ->Args({1500, 1})
    ->Args({1500, 32})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// The game binary of the same build: bench/ and apps/ are siblings in the build tree.
fs::path GameBinary() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "apps" / "qm";
}

/// Starts `qm --headless` as a new player (fresh data directory, no backend) with a script that runs
/// one battle frame and dumps; the time is taken when the dump's line arrives, right after that frame
/// (building the dump is counted too). The process then quits and is waited for outside the timing.
void BM_ProcessStartToFirstBattleFrame(benchmark::State& state) {
    const fs::path qm = GameBinary();
    if (!fs::exists(qm)) {
        state.SkipWithError(("no game binary at " + qm.string()).c_str());
        return;
    }
    ScratchDir scratch;
    const fs::path& root = scratch.path();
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
        char buffer[1 << 16];
        bool line = false;
        for (ssize_t n; !line && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            line = std::memchr(buffer, '\n', static_cast<size_t>(n)) != nullptr;
        const auto firstFrame = std::chrono::steady_clock::now();
        while (::read(out[0], buffer, sizeof buffer) > 0) {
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
}
BENCHMARK(BM_ProcessStartToFirstBattleFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qm
