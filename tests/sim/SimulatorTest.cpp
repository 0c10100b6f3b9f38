// The simulation loop on a stand-in game: records, table, outcome and exit codes, the stuck guards.

#include "platform/TempDir.h"
#include "sim/Autoplayer.h"
#include "sim/FakeBattle.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace qm {
namespace {

using test::FakeBattle;

// Each call moves the time on by a millisecond, and the static value runs on from test to test.
// Only differences between two calls mean anything.
double FakeClock() {
    static double now = 0;
    return now += 0.001;
}

// The streams are declared before `sim`, so they exist before the simulator that is given them and
// outlive it.
struct SimRun {
    explicit SimRun(int waves, std::string report = {}) {
        AppOptions options;
        options.sim = SimOptions{};
        options.sim->waves = waves;
        options.sim->report = std::move(report);
        sim = std::make_unique<Simulator>(options, out, err, false);
    }
    // The result is the exit code of `Report()`, not of the game alone, so a failed report shows
    // up in it as well.
    int Play(FakeBattle& game, const Strategy& strategy = *Strategy::Find("merge-only")) {
        Autoplayer player(strategy);
        sim->Play(game, player, &FakeClock);
        return sim->Report();
    }
    std::ostringstream out, err;
    std::unique_ptr<Simulator> sim;
};

// A final newline adds no empty line at the end, so the result's size is the number of printed
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Simulator, ClearsTheWavesAskedForAndRecordsEachOne) {
    FakeBattle game;
    // A steady loss of 10 per wave takes the wall from 100 to 90, 80 and 70.
    game.wallLoss = [](int, int) { return 10.0f; };
    SimRun run(3);
    EXPECT_EQ(run.Play(game), Simulator::kCleared);
    const SimSummary& s = run.sim->summary();
    ASSERT_EQ(s.waves.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const WaveRecord& w = s.waves[i];
        EXPECT_EQ(w.wave, i + 1);
        EXPECT_TRUE(w.cleared);
        EXPECT_EQ(w.zombies, 10 + i);
        EXPECT_EQ(w.kills, w.zombies);
        EXPECT_FLOAT_EQ(w.wallHealth, 90.0f - 10.0f * i);
        EXPECT_FLOAT_EQ(w.gems, static_cast<float>(i + 1));
        EXPECT_GE(w.gameSeconds, game.waveSeconds);
        // The end shows at the next look, at worst after a drag (13 frames, 7 game seconds at 32x).
        EXPECT_LT(w.gameSeconds, game.waveSeconds + 7.5);
        EXPECT_GT(w.TowerCount(), 0);
    }
    EXPECT_EQ(game.wave, 3) << "no fourth wave is started";
    EXPECT_FALSE(game.waveActive);
    const auto lines = Lines(run.out.str());
    // The header, three wave rows and the outcome; ASSERT guards the indexing below.
    ASSERT_EQ(lines.size(), 5u) << run.out.str();
    EXPECT_NE(lines[0].find("zombies"), std::string::npos);
    EXPECT_EQ(lines[1].find("    1      10     10      90/100"), 0u) << lines[1];
    EXPECT_EQ(lines[4].find("cleared all 3 waves"), 0u) << lines[4];
}

TEST(Simulator, StopsAtTheDefeatWithExitCodeThree) {
    FakeBattle game;
    game.wallLoss = [](int wave, int) {
        return 20.0f * static_cast<float>(wave);
    };  // 20, 40, then 60 of 40 left
    SimRun run(10);
    EXPECT_EQ(run.Play(game), Simulator::kFell);
    const SimSummary& s = run.sim->summary();
    ASSERT_EQ(s.waves.size(), 3u);
    EXPECT_TRUE(s.waves[1].cleared);
    EXPECT_FALSE(s.waves[2].cleared);
    // The third wave takes 60 from the 40 left, and the record stops at 0 rather than -20.
    EXPECT_FLOAT_EQ(s.waves[2].wallHealth, 0);
    EXPECT_EQ(s.OutcomeText(), "the wall fell in wave 3 after 2 cleared waves");
    EXPECT_NE(run.out.str().find("wall fell\n"), std::string::npos);
}

TEST(Simulator, AbortsAWaveThatNeverEnds) {
    FakeBattle game;
    // Far beyond the limit of 3600 game seconds, so only the simulator's own guard can end the
    // run.
    game.waveSeconds = 1e9;
    SimRun run(1);
    EXPECT_EQ(run.Play(game), Simulator::kAborted);
    EXPECT_NE(run.err.str().find("wave 1 did not end within 3600 game seconds"), std::string::npos)
        << run.err.str();
    EXPECT_GE(game.time, Simulator::kWaveLimit);
}

TEST(Simulator, AbortsWhenNoWaveCanBeStarted) {
    FakeBattle game;
    // Without a visible start button no wave ever becomes active, so the limit on a wave's length
    // cannot catch this case and a guard of its own has to.
    game.spawnShown = false;
    SimRun run(1);
    EXPECT_EQ(run.Play(game), Simulator::kAborted);
    EXPECT_NE(run.err.str().find("did not start wave 1"), std::string::npos) << run.err.str();
    // The player's note is printed along with the abort reason, since it tells why the start
    // failed.
    EXPECT_NE(run.err.str().find("note: no start-wave button"), std::string::npos) << run.err.str();
}

TEST(Simulator, WritesTheReportAndFailsWhenItCannot) {
    TempDir dir;
    {
        FakeBattle game;
        SimRun run(2, (dir.Path() / "report.html").string());
        EXPECT_EQ(run.Play(game), Simulator::kCleared);
        std::ifstream in(dir.Path() / "report.html");
        std::stringstream page;
        page << in.rdbuf();
        EXPECT_NE(page.str().find("cleared all 2 waves"), std::string::npos);
    }
    FakeBattle game;
    // The parent directory does not exist, and the report writer does not create it.
    SimRun run(1, (dir.Path() / "no-such-dir" / "report.html").string());
    // The same default game cleared two waves above, so the abort code here comes from the failed
    // write, which outranks a cleared game.
    EXPECT_EQ(run.Play(game), Simulator::kAborted);
    EXPECT_NE(run.err.str().find("cannot write the report"), std::string::npos);
}

}  // namespace
}  // namespace qm
