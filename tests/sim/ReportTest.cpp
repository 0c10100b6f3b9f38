// The state read from the dump, the wave records, the table, the plots and the HTML page.

#include "sim/GameView.h"
#include "sim/HtmlReport.h"
#include "sim/Occurrences.h"
#include "sim/ProgressLine.h"
#include "sim/SvgChart.h"
#include "sim/WaveRecorder.h"
#include "sim/WaveTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qm {
namespace {

using test::Occurrences;

// A full dump is checked first, then one whose values have the wrong type, so reading and fallback
// are covered by the same test.
TEST(GameView, ReadsTheGameMembersOfTheDumpAndKeepsDefaultsForMissingOnes) {
    const auto dump = nlohmann::ordered_json::parse(R"({
        "frame": 10, "time": 12.5, "gameLoaded": true, "money": 150.5, "gems": 3,
        "timeScale": 8, "gameOver": false, "wallHealth": 80, "maxWallHealth": 200,
        "enemies": {"onField": 7, "walk": 7, "totalZombies": 30, "killedZombies": 12, "waveActive": true, "wave": 4},
        "buildings": [{"type": "Crafter", "level": 1, "path": "Field/Buildings/Crafter"},
                      {"type": "Tower", "level": 3, "active": false, "slot": 2, "path": "Field/Buildings/Tower[1]"},
                      {"name": "Tower", "level": 3, "path": "Field/Buildings/Tower[2]"},
                      {"type": "Tower", "level": 1, "path": "Field/Buildings/Tower[3]"}, 5],
        "slots": [{"index": 2, "built": true, "slotEnabled": true, "direction": 0, "path": "Field/Base/Slots/Slot3"}],
        "controls": [{"path": "Canvas/HUD/ButtonSpawn", "interactable": false, "visible": false},
                     {"path": "Other/ButtonSpawn", "interactable": true, "visible": true}]
    })");
    const GameView v = GameView::FromDump(dump);
    EXPECT_TRUE(v.gameLoaded);
    EXPECT_DOUBLE_EQ(v.time, 12.5);
    EXPECT_FLOAT_EQ(v.money, 150.5f);
    EXPECT_EQ(v.wave, 4);
    EXPECT_TRUE(v.waveActive);
    EXPECT_EQ(v.timeScale, 8);
    EXPECT_EQ(v.enemiesOnField, 7);
    EXPECT_EQ(v.totalZombies, 30);
    EXPECT_EQ(v.killedZombies, 12);
    // The dump has no `enemyKilled`, and -1 marks a count the game did not give, which keeps it
    // apart from zero kills.
    EXPECT_EQ(v.enemyKilled, -1);
    // The list has five entries, but the bare 5 is no object and is dropped, which leaves four.
    // ASSERT stops the test here because the next lines index into the vector.
    ASSERT_EQ(v.buildings.size(), 4u);
    EXPECT_FALSE(v.buildings[1].active);
    EXPECT_EQ(v.buildings[1].slot, 2);
    EXPECT_EQ(v.buildings[2].type, "Tower") << "the object name stands in for a missing type";
    EXPECT_TRUE(v.buildings[2].active);
    // The inactive tower and the one known only by its object name both count; the Crafter does
    // not.
    EXPECT_EQ(v.Towers().size(), 3u);
    // The index is the level: towers of level 3, 3 and 1 give one at index 1 and two at index 3.
    EXPECT_EQ(v.TowersByLevel(), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_EQ(v.Building("Crafter")->path, "Field/Buildings/Crafter");
    ASSERT_EQ(v.slots.size(), 1u);
    EXPECT_EQ(v.slots[0].path, "Field/Base/Slots/Slot3");
    // The hidden button comes first in the dump, so taking the first match by name would return
    // the wrong path.
    EXPECT_EQ(v.Control("ButtonSpawn")->path, "Other/ButtonSpawn") << "a visible control before a hidden one";
    // An unknown name gives null, so a caller has to check before it dereferences the result.
    EXPECT_EQ(v.Control("Nothing"), nullptr);

    // A string for `money` and a number for `buildings` are treated like missing members: each
    // keeps its default and nothing is thrown.
    const GameView empty =
        GameView::FromDump(nlohmann::ordered_json::parse(R"({"money": "lots", "buildings": 3})"));
    EXPECT_FALSE(empty.gameLoaded);
    EXPECT_FLOAT_EQ(empty.money, 0);
    EXPECT_EQ(empty.timeScale, 1);
    EXPECT_EQ(empty.totalZombies, -1);
    EXPECT_TRUE(empty.buildings.empty());
}

// `wave` counts the waves already finished, so an active view with wave 2 is playing wave 3.
// `totalZombies` keeps its default of -1, which makes the recorder fall back on `enemyKilled`.
GameView State(double time, int wave, bool active, int enemyKilled) {
    GameView v;
    v.gameLoaded = true;
    v.time = time;
    v.wave = wave;
    v.waveActive = active;
    v.enemyKilled = enemyKilled;
    return v;
}

// The map total runs on across waves, so the kills of a wave are the current total less the 40
// that stood at its start.
TEST(WaveRecorder, CountsKillsFromTheMapTotalWhenTheWaveDoesNotTell) {
    WaveRecorder r;
    EXPECT_FALSE(r.Observe(State(5, 2, false, 40), 0));
    EXPECT_FALSE(r.Observe(State(6, 2, true, 40), 1));
    EXPECT_FALSE(r.Observe(State(20, 2, true, 52), 2));
    ASSERT_TRUE(r.Current());
    EXPECT_EQ(r.Current()->wave, 3);
    // 52 - 40 = 12 so far; the running record is already readable before the wave ends.
    EXPECT_EQ(r.Current()->kills, 12);
    // The wave ends when `waveActive` drops while the counter moves from 2 to 3. This last look
    // still adds kills: 55 - 40 = 15.
    const auto done = r.Observe(State(26, 3, false, 55), 4);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->cleared);
    EXPECT_EQ(done->kills, 15);
    EXPECT_EQ(done->zombies, -1);
    // Both durations run from the first active look to the look that shows the end: 26 - 6 game
    // seconds and 4 - 1 wall seconds. The earlier look at 5 belongs to the break.
    EXPECT_DOUBLE_EQ(done->gameSeconds, 20);
    EXPECT_DOUBLE_EQ(done->wallSeconds, 3);
    EXPECT_EQ(r.Cleared(), 1);
    EXPECT_FALSE(r.Current());

    GameView lost = State(40, 3, true, 60);
    EXPECT_FALSE(r.Observe(lost, 5));
    // A defeat leaves `waveActive` true and the counter at 3, so `gameOver` alone has to close the
    // record. It is kept as wave 4 in `Waves()` but does not raise `Cleared()`.
    lost.gameOver = true;
    const auto fell = r.Observe(lost, 6);
    ASSERT_TRUE(fell);
    EXPECT_FALSE(fell->cleared);
    EXPECT_EQ(fell->wave, 4);
    EXPECT_EQ(r.Cleared(), 1);
    EXPECT_EQ(r.Waves().size(), 2u);
}

TEST(WaveRecorder, KeepsTheLowestWallWithinEachWaveThoughRepairsRaiseItAgain) {
    auto at = [](double time, int wave, bool active, float wall) {
        GameView v = State(time, wave, active, 0);
        v.wallHealth = wall;
        v.maxWallHealth = 300;
        return v;
    };
    WaveRecorder r;
    // Before the first start the wall is not part of any wave.
    EXPECT_FALSE(r.Observe(at(1, 0, false, 40), 0));
    // The minimum is in the middle, so neither the first nor the last look of the wave would give
    // the expected 120.
    const std::vector<float> first = {300, 210, 120, 190, 260};
    for (size_t i = 0; i < first.size(); ++i) EXPECT_FALSE(r.Observe(at(2.0 + i, 0, true, first[i]), 0));
    EXPECT_FLOAT_EQ(r.Current()->lowestWallHealth, 120);
    const auto one = r.Observe(at(9, 1, false, 280), 1);
    ASSERT_TRUE(one);
    EXPECT_FLOAT_EQ(one->wallHealth, 280) << "the end of the wave";
    EXPECT_FLOAT_EQ(one->lowestWallHealth, 120) << "the close call within it";
    // The next wave starts from its own wall; a break's dip does not carry over.
    EXPECT_FALSE(r.Observe(at(10, 1, false, 90), 1));
    EXPECT_FALSE(r.Observe(at(11, 1, true, 300), 1));
    // The 90 seen in the break is lower than anything in this wave, so 300 shows that the minimum
    // was reset at the start.
    const auto two = r.Observe(at(20, 2, false, 300), 2);
    ASSERT_TRUE(two);
    EXPECT_FLOAT_EQ(two->lowestWallHealth, 300);
    EXPECT_FALSE(r.Observe(at(21, 2, true, 200), 2));
    // The look that reports the defeat must enter the minimum too, or the record would keep the
    // 200 seen before it.
    GameView lost = at(30, 2, true, 0);
    lost.gameOver = true;
    const auto fell = r.Observe(lost, 3);
    ASSERT_TRUE(fell);
    EXPECT_FLOAT_EQ(fell->lowestWallHealth, 0);
}

TEST(WaveTable, FormatsTowersRowsAndTheMarkdownTable) {
    EXPECT_EQ(WaveTable::Towers({}), "-");
    // The index is the level and empty levels are left out: two towers of level 1 and one of level
    // 3.
    EXPECT_EQ(WaveTable::Towers({0, 2, 0, 1}), "1:2 3:1");
    // `zombies` and `cleared` stay at their defaults, which is where the "?" and the fall marks
    // below come from.
    WaveRecord w;
    w.wave = 12;
    w.kills = 40;
    w.wallHealth = 99.6f;
    w.maxWallHealth = 250;
    w.lowestWallHealth = 40.4f;
    w.coins = 1234.4f;
    w.gems = 7;
    w.towersByLevel = {0, 0, 4};
    w.gameSeconds = 61.25;
    w.wallSeconds = 0.5;
    const std::string row = WaveTable::Row(w);
    // Position 0 pins the column widths from the left edge. The values are rounded, not cut: 99.6
    // shows as 100 and 40.4 as 40.
    EXPECT_EQ(row.find("   12       ?     40     100/250     40      1234      7  2:4"), 0u) << row;
    // 61.25 is exact in binary, so rounding to one decimal is a tie that goes to the even digit,
    // 61.2.
    EXPECT_NE(row.find("61.2"), std::string::npos);
    EXPECT_NE(row.find("wall fell"), std::string::npos);
    // A default record is not cleared, so its row ends in the fall mark; without that suffix the
    // row must be as wide as the header.
    EXPECT_EQ(WaveTable::Header().size(),
              WaveTable::Row(WaveRecord{}).size() - std::string("  wall fell").size());
    const std::string md = WaveTable::Markdown({w});
    EXPECT_NE(md.find("| 12 (fell) | ? | 40 | 100/250 | 40 | 1234 | 7 | 2:4 | 61.2 | 0.50 |"), std::string::npos)
        << md;
}

TEST(SvgChart, RoundsTheAxisTopAndDrawsEverySeries) {
    // Each pair is a largest value and the axis top for it. Zero and negative values give 1, so
    // the axis never has an empty range.
    const std::vector<std::pair<double, double>> tops = {{0, 1},     {-3, 1},    {0.7, 0.8}, {1, 1},
                                                         {1.2, 1.5}, {2.2, 2.5}, {3, 3},     {7, 8},
                                                         {9, 10},    {101, 150}, {310, 400}, {5100, 6000}};
    for (const auto& [in, out] : tops) EXPECT_DOUBLE_EQ(SvgChart::NiceTop(in), out) << in;
    // The ampersand must not be replaced after the other characters, or "&lt;" would turn into
    // "&amp;lt;".
    EXPECT_EQ(SvgChart::Escape("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");

    SvgChart chart("Towers <per> wave", {1, 2, 3});
    chart.AddLine({"wall", "red", {10, 20, 30}});
    chart.AddStacked({"level 1", "blue", {1, 0, 2}});
    chart.AddStacked({"level 2", "green", {0, 1, 1}});
    const std::string svg = chart.Svg();
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("Towers &lt;per&gt; wave"), std::string::npos);
    EXPECT_EQ(Occurrences(svg, "<circle"), 3u);
    // A bar of height 0 is not drawn: {1, 0, 2} gives two bars and {0, 1, 1} gives two more.
    EXPECT_EQ(Occurrences(svg, "<rect x") - 3, 4u) << "four non-empty bars besides three legend marks";
    EXPECT_NE(svg.find(">30<"), std::string::npos) << "the axis top for 30 is 30";
}

TEST(HtmlReport, IsOneSelfContainedPageWithThePlotsAndTheTable) {
    SimSummary s;
    s.strategy = "balanced";
    s.strategySummary = "damage & wall";
    s.wavesAsked = 5;
    s.outcome = SimSummary::Outcome::Fell;
    s.notes = {"no <menu>"};
    for (int i = 1; i <= 3; ++i) {
        WaveRecord w;
        w.wave = i;
        w.cleared = i < 3;
        w.towersByLevel = {0, 3 - i, i};
        s.waves.push_back(w);
    }
    const std::string page = HtmlReport::Page(s);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(Occurrences(page, "<svg"), 5u);
    // One header row and one row for each of the three waves.
    EXPECT_EQ(Occurrences(page, "<tr"), 4u);
    EXPECT_EQ(Occurrences(page, "class=\"fell\""), 1u);
    EXPECT_NE(page.find("the wall fell in wave 3 after 2 cleared waves"), std::string::npos);
    EXPECT_NE(page.find("no &lt;menu&gt;"), std::string::npos);
    EXPECT_NE(page.find("damage &amp; wall"), std::string::npos);
    // Any of these strings would mean that the page loads something from outside itself.
    for (const char* external : {"<script", "src=", "href=", "<link", "@import"})
        EXPECT_EQ(page.find(external), std::string::npos) << external;
}

TEST(ProgressLine, RewritesOneLineOnATerminalAndThrottlesPlainLines) {
    std::ostringstream live;
    {
        // The inner scope makes the destructor run before the text is compared; it adds the last
        // erase sequence.
        ProgressLine line(live, true);
        line.Update("a", 0);
        line.Update("b", 0.05);  // too soon
        line.Update("c", 0.2);
    }
    // Each shown update returns to the line start, erases the line and writes its text. "b" comes
    // 0.05 s after "a" and is dropped for good, not held back for later.
    EXPECT_EQ(live.str(), "\r\033[Ka\r\033[Kc\r\033[K");
    std::ostringstream plain;
    ProgressLine line(plain, false);
    line.Update("a", 0);
    line.Update("b", 1);
    line.Update("c", 6);
    // Plain lines cannot be taken back, so clearing writes nothing here.
    line.Clear();
    EXPECT_EQ(plain.str(), "a\nc\n");
}

}  // namespace
}  // namespace qm
