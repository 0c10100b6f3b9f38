// Sweeps: the command line's range and job count, the spread over seeds, and the summary a game's
// process hands back.

#include "sim/HtmlReport.h"
#include "sim/Occurrences.h"
#include "sim/SvgChart.h"
#include "sim/Sweep.h"
#include "sim/SweepPlan.h"
#include "sim/SweepSpread.h"

#include <gtest/gtest.h>

#include <optional>

namespace qm {
namespace {

using test::Occurrences;

// Seeds, jobs and strategies stay plain text, because parsing and checking them is the plan's
// work. `seed` stays unset, as it must not be given together with `seeds`.
AppOptions SweepOptions(std::string seeds, std::string jobs, std::string strategy = {}) {
    AppOptions options;
    options.sim = SimOptions{};
    options.sim->waves = 40;
    options.sim->seeds = std::move(seeds);
    options.sim->jobs = std::move(jobs);
    options.sim->strategy = std::move(strategy);
    return options;
}

TEST(SweepPlan, ReadsTheRangeTheJobsAndTheStrategiesAndRejectsBadOnes) {
    struct Case {
        const char* seeds;
        const char* jobs;
        const char* strategy;
        // In rows that expect an error these numbers are fillers; the loop moves on before it
        // compares them.
        uint64_t first, last;
        int jobCount;
        std::vector<std::string> strategies;  // empty: every strategy
        const char* error;                    // part of the message; null when the plan is good
    };
    // Ranges include both ends, so 1-10000 is exactly the largest allowed sweep and 1-10001 is one
    // seed over. A single number is a range of one seed, and an empty job count means one job. A
    // strategy named twice is kept once, at its first place, while an empty name after a trailing
    // comma is an error.
    const std::vector<Case> cases = {
        {"1-20", "6", "", 1, 20, 6, {}, nullptr},
        {"7", "", "", 7, 7, 1, {}, nullptr},
        {"0-0", "64", "merge-only", 0, 0, 64, {"merge-only"}, nullptr},
        {"3-5", "2", "balanced,merge-only,balanced", 3, 5, 2, {"balanced", "merge-only"}, nullptr},
        {"1-10000", "1", "", 1, 10000, 1, {}, nullptr},
        {"5-2", "1", "", 0, 0, 0, {}, "runs backwards"},
        {"1-", "1", "", 0, 0, 0, {}, "range of whole numbers"},
        {"-3", "1", "", 0, 0, 0, {}, "range of whole numbers"},
        {"1-x", "1", "", 0, 0, 0, {}, "'1-x'"},
        {"1-2-3", "1", "", 0, 0, 0, {}, "range of whole numbers"},
        {" 1-2", "1", "", 0, 0, 0, {}, "range of whole numbers"},
        {"1-10001", "1", "", 0, 0, 0, {}, "more than 10000 seeds"},
        {"1-20", "0", "", 0, 0, 0, {}, "--jobs needs a whole number from 1 to 64, not '0'"},
        {"1-20", "65", "", 0, 0, 0, {}, "not '65'"},
        {"1-20", "-2", "", 0, 0, 0, {}, "--jobs"},
        {"1-20", "two", "", 0, 0, 0, {}, "not 'two'"},
        {"1-20", "2", "balanced,frobnicate", 0, 0, 0, {}, "unknown strategy 'frobnicate'"},
        {"1-20", "2", "balanced,", 0, 0, 0, {}, "unknown strategy ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seeds) + " / " + c.jobs + " / " + c.strategy);
        std::string error;
        const std::optional<SweepPlan> plan = SweepPlan::FromOptions(SweepOptions(c.seeds, c.jobs, c.strategy), error);
        if (c.error) {
            EXPECT_FALSE(plan);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        // A missing plan ends the whole test here, since the lines below dereference it.
        ASSERT_TRUE(plan) << error;
        EXPECT_EQ(plan->firstSeed, c.first);
        EXPECT_EQ(plan->lastSeed, c.last);
        EXPECT_EQ(plan->jobs, c.jobCount);
        EXPECT_EQ(plan->waves, 40);
        std::vector<std::string> names;
        for (const Strategy* s : plan->strategies) names.push_back(s->name);
        // With no names given the plan takes all strategies; comparing the count keeps the test
        // valid when one is added.
        if (c.strategies.empty())
            EXPECT_EQ(names.size(), Strategy::All().size());
        else
            EXPECT_EQ(names, c.strategies);
        // Each strategy plays each seed: 3-5 with two strategies gives 3 * 2 = 6 games.
        EXPECT_EQ(plan->Games().size(), plan->SeedCount() * names.size());
    }

    // A single seed and a range contradict each other, so the plan is refused although each is
    // valid alone.
    AppOptions both = SweepOptions("1-3", "2");
    both.seed = 4;
    std::string error;
    EXPECT_FALSE(SweepPlan::FromOptions(both, error));
    EXPECT_NE(error.find("--seed and --seeds"), std::string::npos) << error;
}

// The strategy is the outer loop, in the order typed rather than sorted, and the seed the inner
// one.
TEST(SweepPlan, ListsTheGamesStrategyByStrategyAndSeedBySeed) {
    std::string error;
    const auto plan = SweepPlan::FromOptions(SweepOptions("4-6", "2", "merge-only,balanced"), error);
    ASSERT_TRUE(plan) << error;
    std::vector<std::string> games;
    for (const SweepPlan::Game& g : plan->Games()) games.push_back(g.strategy->name + " " + std::to_string(g.seed));
    EXPECT_EQ(games, (std::vector<std::string>{"merge-only 4", "merge-only 5", "merge-only 6", "balanced 4",
                                               "balanced 5", "balanced 6"}));
    // Index 4 is the second balanced game, as the three merge-only games come first. Its seed and
    // strategy replace the sweep's range and job count, so the child process plays one game and
    // not a sweep of its own. The path after `--json` is where it leaves its summary.
    const auto args = Sweep::GameArguments(SweepOptions("4-6", "2"), plan->Games()[4], "/tmp/x/summary.json");
    EXPECT_EQ(args, (std::vector<std::string>{"sim", "--waves", "40", "--seed", "5", "--strategy", "balanced",
                                              "--json", "/tmp/x/summary.json"}));
    // Every game plays the same set-up as the sweep was asked for.
    AppOptions asked = SweepOptions("4-6", "2");
    // These options are passed on only when they are set; the call above has neither and ends at
    // the summary path.
    asked.configFile = "/tmp/try.json";
    asked.tutorialDone = true;
    EXPECT_EQ(Sweep::GameArguments(asked, plan->Games()[0], "/tmp/x/summary.json"),
              (std::vector<std::string>{"sim", "--waves", "40", "--seed", "4", "--strategy", "merge-only", "--json",
                                        "/tmp/x/summary.json", "--config", "/tmp/try.json", "--tutorial-done"}));
}

/// A finished game: fell in `fell`, or held through `asked` waves when fell is 0, or aborted when -1.
SimSummary Game(const std::string& strategy, unsigned long long seed, int fell, int asked = 100) {
    SimSummary s;
    s.strategy = strategy;
    s.seed = seed;
    s.wavesAsked = asked;
    // A fall in wave 12 plays 12 waves, a held game plays all that were asked for, and an aborted
    // one starts three.
    const int played = fell > 0 ? fell : fell == 0 ? asked : 3;
    for (int wave = 1; wave <= played; ++wave) {
        WaveRecord w;
        w.wave = wave;
        // In a lost game each wave before the last is cleared: a fall in wave 12 leaves 11
        // cleared.
        w.cleared = fell <= 0 || wave < fell;
        s.waves.push_back(w);
    }
    s.outcome = fell > 0 ? SimSummary::Outcome::Fell
                         : fell == 0 ? SimSummary::Outcome::Cleared : SimSummary::Outcome::Aborted;
    if (fell < 0) {
        // The wave that never ended gets no record, so an aborted game keeps only two.
        s.waves.pop_back();
        s.abortReason = "wave 3 did not end";
    }
    return s;
}

// A held game's true fall wave is unknown, only that it lies beyond the waves asked for. It is
// ranked above every fall and shown as a bound such as ">100".
TEST(SweepSpread, TakesMinMedianAndMaxOverTheSeedsAndMarksBoundsFromGamesThatHeld) {
    struct Case {
        const char* what;
        std::vector<int> falls;  // per seed: the fall wave, 0 held through 100 waves, -1 aborted
        const char *min, *median, *max;
        int fell, held, aborted;
    };
    // Falls are sorted first: {30, 41, 36, 20} becomes 20, 30, 36, 41 with the median (30 + 36) /
    // 2 = 33. In {0, 70, 0, 20} the middle pair is 70 and a held game, and no average can be taken
    // with a bound, so the median is ">100". Aborted games are left out before the middle is
    // picked.
    const std::vector<Case> cases = {
        {"one game", {31}, "31", "31", "31", 1, 0, 0},
        {"odd count, unsorted", {40, 22, 35}, "22", "35", "40", 3, 0, 0},
        {"even count averages the middle two", {30, 41, 36, 20}, "20", "33", "41", 4, 0, 0},
        {"a half wave", {30, 31}, "30", "30.5", "31", 2, 0, 0},
        {"a held game is above every fall", {0, 50, 60}, "50", "60", ">100", 2, 1, 0},
        {"a median that rests on a held game is a bound", {0, 0, 45}, "45", ">100", ">100", 1, 2, 0},
        {"even count with a held game in the middle", {0, 70, 0, 20}, "20", ">100", ">100", 2, 2, 0},
        {"aborted games count for nothing", {-1, 33, -1}, "33", "33", "33", 1, 0, 2},
        {"every game aborted", {-1, -1}, "-", "-", "-", 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SimSummary> runs;
        for (size_t i = 0; i < c.falls.size(); ++i) runs.push_back(Game("balanced", i + 1, c.falls[i]));
        runs.push_back(Game("other", 1, 5));  // another strategy's game stays out of this spread
        const SweepSpread spread("balanced", runs);
        EXPECT_EQ(spread.Fell(), c.fell);
        EXPECT_EQ(spread.Held(), c.held);
        EXPECT_EQ(spread.Aborted(), c.aborted);
        // The statistic is computed before this check for an empty spread runs, so `Min()`,
        // `Median()` and `Max()` must be callable even when every game was aborted. The 100 is the
        // number of waves asked for, used in the text of a bound.
        auto text = [&](const SweepSpread::Statistic& s) { return spread.Empty() ? "-" : s.Text(100); };
        EXPECT_EQ(text(spread.Min()), c.min);
        EXPECT_EQ(text(spread.Median()), c.median);
        EXPECT_EQ(text(spread.Max()), c.max);
    }
}

TEST(SweepSpread, TablesTheFallOfEverySeedAndTheSpreadPerStrategy) {
    // Each strategy has a game that did not fall: balanced held with seed 2, merge-only aborted
    // with seed 2.
    const std::vector<SimSummary> runs = {Game("balanced", 1, 34), Game("balanced", 2, 0), Game("balanced", 3, 41),
                                          Game("merge-only", 1, 20), Game("merge-only", 2, -1),
                                          Game("merge-only", 3, 22)};
    const std::vector<SweepSpread> spreads = SweepSpread::Of(runs);
    ASSERT_EQ(spreads.size(), 2u);
    EXPECT_EQ(spreads[0].strategy(), "balanced") << "strategies in the order of the runs";
    const std::string table = SweepSpread::Table(spreads, runs);
    // The table has two blocks: first the fall wave by seed, with ">100" for a held game and "x"
    // for an aborted one, then the spread.
    EXPECT_NE(table.find("strategy      1    2    3\n"), std::string::npos) << table;
    EXPECT_NE(table.find("balanced     34 >100   41\n"), std::string::npos) << table;
    EXPECT_NE(table.find("merge-only   20    x   22\n"), std::string::npos) << table;
    // Sorted, the games are 34, 41 and the held one, so the median is a real wave and only the
    // maximum is a bound. The last three columns count fallen, held and aborted games.
    EXPECT_NE(table.find("balanced       34      41   >100     2     1        0\n"), std::string::npos) << table;
    // The aborted game leaves two values, so the median is (20 + 22) / 2 = 21.
    EXPECT_NE(table.find("merge-only     20      21     22     2     0        1\n"), std::string::npos) << table;
    const std::string md = SweepSpread::Markdown(spreads, 1, 3);
    EXPECT_NE(md.find("| `balanced` | 34 | 41 | >100 | 1 to 3 |\n"), std::string::npos) << md;
    // The seed range still names all three seeds, so the aborted game is mentioned beside it.
    EXPECT_NE(md.find("| `merge-only` | 20 | 21 | 22 | 1 to 3 (1 aborted) |\n"), std::string::npos) << md;

    // The plan gets no strategies here; the page finds the two it draws in the runs.
    SweepPlan plan;
    plan.firstSeed = 1;
    plan.lastSeed = 3;
    plan.waves = 100;
    const std::string page = HtmlReport::SweepPage(plan, runs);
    EXPECT_EQ(Occurrences(page, "<svg"), 2u) << "a histogram per strategy";
    EXPECT_NE(page.find("balanced: games by the wave where the wall fell (1 held through all 100 waves)"),
              std::string::npos);
    // Both histograms share the axis from wave 20 to 41, one bar per game that fell.
    EXPECT_EQ(Occurrences(page, "<title>wave "), 4u);
    EXPECT_NE(page.find("<title>wave 34: games 1</title>"), std::string::npos);
    EXPECT_NE(page.find("wave 3 did not end"), std::string::npos) << "the aborted game says why";
    // The Markdown holds ">100", which is escaped on the page, so a search for the raw text would
    // not find it.
    EXPECT_NE(page.find(SvgChart::Escape(md)), std::string::npos) << "the README's table is on the page";
}

TEST(SimSummary, GoesThroughJsonUnchangedAndRejectsOtherDocuments) {
    SimSummary s = Game("wall", 9, 12, 60);
    s.config = "shipped";
    s.upgradeOrder = {"wall_hp", "workers"};
    s.notes = {"no menu"};
    s.upgradesBought = 7;
    // Index 3 is wave 4. The fractions 12.5 and 48.25 are exact in binary, so any difference after
    // the round trip is a real loss.
    s.waves[3].lowestWallHealth = 12.5f;
    s.waves[3].towersByLevel = {0, 2, 1};
    s.waves[3].gameSeconds = 48.25;
    std::string error;
    // Dumping and parsing sends the document through text, as happens between two processes,
    // instead of handing over the object in memory.
    const auto back = SimSummary::FromJson(nlohmann::ordered_json::parse(s.ToJson().dump()), error);
    ASSERT_TRUE(back) << error;
    // Comparing the two documents covers every field that is written; the checks below then read
    // values from the restored object itself.
    EXPECT_EQ(back->ToJson(), s.ToJson());
    EXPECT_EQ(back->OutcomeText(), "the wall fell in wave 12 after 11 cleared waves");
    EXPECT_EQ(back->FellIn(), 12);
    EXPECT_FLOAT_EQ(back->waves[3].lowestWallHealth, 12.5f);

    SimSummary held = Game("wall", 1, 0, 5);
    // A game without a seed must come back without one, not with 0, because 0 is a valid seed.
    held.seed.reset();
    const auto heldBack = SimSummary::FromJson(held.ToJson(), error);
    ASSERT_TRUE(heldBack) << error;
    EXPECT_FALSE(heldBack->seed);
    // A held game has no fall wave, so the result is empty and a caller must check it before use.
    EXPECT_FALSE(heldBack->FellIn());

    // Each broken document starts from a fresh copy, so it has a single defect and the rejection
    // can have only that cause.
    auto broken = s.ToJson();
    broken["outcome"] = "won";
    EXPECT_FALSE(SimSummary::FromJson(broken, error));
    EXPECT_NE(error.find("unknown outcome 'won'"), std::string::npos);
    broken = s.ToJson();
    // One missing field in one wave rejects the whole summary. `GameView::FromDump` is more
    // lenient and fills such gaps with defaults.
    broken["waves"][0].erase("kills");
    EXPECT_FALSE(SimSummary::FromJson(broken, error));
    // The root must be an object; an empty array is refused through the result, without an
    // exception.
    EXPECT_FALSE(SimSummary::FromJson(nlohmann::ordered_json::array(), error));
}

}  // namespace
}  // namespace qm
