/*
 * Builds self-contained HTML reports as one string and writes it to disk: one page for a single
 * simulated game, one for a sweep of many games. Both pages share the head and style sheet, take
 * their plots from SvgChart as inline SVG, and repeat their main table as Markdown in a fold-out.
 * Building a page touches no file, so file errors can arise only in the final write, which reports
 * them through a bool and an error text.
 */
#include "sim/HtmlReport.h"

#include "sim/SvgChart.h"
#include "sim/SweepSpread.h"
#include "sim/WaveTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace qm {

namespace {

// Leaves the body element open, so the page that uses it must close body and html itself. The
// title is escaped here and should be passed in raw. The "fell" row class defined here gives the
// red shading in the tables of both pages.
std::string PageHead(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" + SvgChart::Escape(title) +
           "</title>\n"
           "<style>body{font-family:sans-serif;margin:24px;color:#222;max-width:1100px}"
           "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:3px "
           "8px;text-align:right}"
           "th{background:#f3f3f3}td.l{text-align:left}tr.fell "
           "td{background:#fde2e2}dt{font-weight:bold;float:left;"
           "width:150px}dd{margin:0 0 4px 160px}svg{display:block;margin:12px 0}</style>\n</head><body>\n";
}

// Replaces an existing file. The error text is set only on failure, and a write that fails midway
// can leave a partial file behind.
bool WritePage(const std::string& path, const std::string& page, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the report '" + path + "'";
        return false;
    }
    out << page;
    // Closing before the check flushes the buffer, so an error that shows up just then, such as a
    // full disk, is still reported.
    out.close();
    if (!out) {
        error = "writing the report '" + path + "' failed";
        return false;
    }
    return true;
}

}  // namespace

// Steps the hue by 47 degrees per level so that neighbouring levels look clearly different: level
// 1 gives 47, level 2 gives 94, and level 8 wraps from 376 to 16. The colour depends on the number
// alone, so a level looks the same in every report.
std::string HtmlReport::LevelColor(int level) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "hsl(%d,65%%,50%%)", (level * 47) % 360);
    return buffer;
}

// The wave numbers form the common axis of all five charts, and each series holds one value per
// record in the same order, so axis and values match by position.
std::string HtmlReport::Page(const SimSummary& s) {
    using E = SvgChart;
    std::vector<int> waves;
    for (const WaveRecord& w : s.waves) waves.push_back(w.wave);
    // Takes the getter as a generic parameter, so int and float fields alike end up as the doubles
    // the charts are given.
    auto series = [&](auto value) {
        std::vector<double> v;
        for (const WaveRecord& w : s.waves) v.push_back(static_cast<double>(value(w)));
        return v;
    };

    SvgChart wall("Wall hit points: at the end of each wave and the lowest within it", waves);
    wall.AddLine({"maximum", "#999", series([](const WaveRecord& w) { return w.maxWallHealth; }), true});
    wall.AddLine({"at the end", "#c0392b", series([](const WaveRecord& w) { return w.wallHealth; })});
    wall.AddLine({"lowest", "#e67e22", series([](const WaveRecord& w) { return w.lowestWallHealth; })});
    SvgChart coins("Coins at the end of each wave", waves);
    coins.AddLine({"coins", "#d4a017", series([](const WaveRecord& w) { return w.coins; })});
    SvgChart gems("Gems at the end of each wave", waves);
    gems.AddLine({"gems", "#2e86c1", series([](const WaveRecord& w) { return w.gems; })});
    SvgChart towers("Towers by level at the end of each wave", waves);
    int highest = 0;
    for (const WaveRecord& w : s.waves) highest = std::max(highest, w.HighestTowerLevel());
    // Starts at 1 because element 0 of the level counts stands for no level.
    for (int level = 1; level <= highest; ++level) {
        auto counts = series([level](const WaveRecord& w) {
            // The count vectors differ in length from wave to wave, since each may end at its own
            // highest level. A level past the end means no such towers in that wave.
            return static_cast<size_t>(level) < w.towersByLevel.size() ? w.towersByLevel[level] : 0;
        });
        // A level that no wave's end shows gets no layer. If towers jump from level 1 to 3 between
        // records, level 2 is left out, and level 3 keeps its own colour.
        bool any = false;
        for (double c : counts) any = any || c > 0;
        if (any) towers.AddStacked({"level " + std::to_string(level), LevelColor(level), counts});
    }
    SvgChart levels("Highest tower level", waves);
    levels.AddLine(
        {"highest level", "#6c3483", series([](const WaveRecord& w) { return w.HighestTowerLevel(); })});

    std::string order;
    for (const std::string& u : s.upgradeOrder) order += (order.empty() ? "" : ", ") + u;
    std::string page = PageHead("Balance simulation: " + s.strategy);
    page += "<h1>Balance simulation</h1>\n<dl>\n";
    page += "<dt>Result</dt><dd>" + E::Escape(s.OutcomeText()) + "</dd>\n";
    page += "<dt>Strategy</dt><dd>" + E::Escape(s.strategy) + ": " + E::Escape(s.strategySummary) + "</dd>\n";
    page += "<dt>Upgrade order</dt><dd>" + E::Escape(order.empty() ? "none" : order) + "</dd>\n";
    page += "<dt>Configuration</dt><dd>" + E::Escape(s.config) + "</dd>\n";
    // Tests whether a seed is present, not its value, so a seed of 0 is printed as 0.
    page +=
        "<dt>Seed</dt><dd>" + (s.seed ? std::to_string(*s.seed) : std::string("none (default)")) + "</dd>\n";
    page += "<dt>Waves asked</dt><dd>" + std::to_string(s.wavesAsked) + "</dd>\n";
    page += "<dt>Bought</dt><dd>" + std::to_string(s.upgradesBought) + " upgrades, " +
            std::to_string(s.expansionsBought) + " expansions</dd>\n";
    char took[64];
    std::snprintf(took, sizeof took, "%.1f s", s.wallSeconds);
    page += "<dt>Run time</dt><dd>" + std::string(took) + "</dd>\n</dl>\n";
    if (!s.notes.empty()) {
        page += "<h2>What the autoplayer could not do</h2>\n<ul>\n";
        for (const std::string& n : s.notes) page += "<li>" + E::Escape(n) + "</li>\n";
        page += "</ul>\n";
    }
    page += "<h2>Plots</h2>\n" + wall.Svg() + coins.Svg() + gems.Svg() + towers.Svg() + levels.Svg();
    page +=
        "<h2>Waves</h2>\n<table>\n<tr><th>wave</th><th>zombies</th><th>kills</th><th>wall "
        "HP</th><th>lowest HP</th><th>coins</th>"
        "<th>gems</th><th>towers (level:count)</th><th>game s</th><th>real s</th></tr>\n";
    for (const WaveRecord& w : s.waves) {
        // A negative count means the number of zombies is unknown.
        const std::string zombies = w.zombies < 0 ? "?" : std::to_string(w.zombies);
        const std::string byLevel = WaveTable::Towers(w.towersByLevel);
        char row[512];
        // A wave that was not cleared gets the shaded row. The level text goes in unescaped,
        // unlike the free texts above, so it must stay free of markup characters.
        std::snprintf(row, sizeof row,
                      "<tr%s><td>%d</td><td>%s</td><td>%d</td><td>%.0f/%.0f</td><td>%.0f</td><td>%.0f</td><td>%.0f</td>"
                      "<td class=\"l\">%s</td><td>%.1f</td><td>%.2f</td></tr>\n",
                      w.cleared ? "" : " class=\"fell\"", w.wave, zombies.c_str(), w.kills,
                      static_cast<double>(w.wallHealth), static_cast<double>(w.maxWallHealth),
                      static_cast<double>(w.lowestWallHealth), static_cast<double>(w.coins), static_cast<double>(w.gems), byLevel.c_str(),
                      w.gameSeconds, w.wallSeconds);
        page += row;
    }
    page += "</table>\n<details><summary>As Markdown, for the README</summary><pre>" +
            E::Escape(WaveTable::Markdown(s.waves)) + "</pre></details>\n</body></html>\n";
    return page;
}

bool HtmlReport::Write(const std::string& path, const SimSummary& summary, std::string& error) {
    return WritePage(path, Page(summary), error);
}

// Groups the runs into one spread per table row, then shows the same spreads as a table, as
// Markdown and as histograms, and finally lists the single runs. The plan supplies just the seed
// range, wave count and job count; the strategies named come from the runs.
std::string HtmlReport::SweepPage(const SweepPlan& plan, const std::vector<SimSummary>& runs) {
    using E = SvgChart;
    const std::vector<SweepSpread> spreads = SweepSpread::Of(runs);
    std::string strategies;
    for (const SweepSpread& sp : spreads) strategies += (strategies.empty() ? "" : ", ") + sp.strategy();
    std::string page = PageHead("Balance sweep");
    page += "<h1>Balance sweep</h1>\n<dl>\n";
    page += "<dt>Seeds</dt><dd>" + std::to_string(plan.firstSeed) + " to " + std::to_string(plan.lastSeed) + "</dd>\n";
    page += "<dt>Strategies</dt><dd>" + E::Escape(strategies) + "</dd>\n";
    page += "<dt>Waves asked</dt><dd>" + std::to_string(plan.waves) + "</dd>\n";
    // The first run speaks for the whole sweep here. The check is needed because front() on an
    // empty vector is undefined.
    if (!runs.empty()) page += "<dt>Configuration</dt><dd>" + E::Escape(runs.front().config) + "</dd>\n";
    page += "<dt>Jobs</dt><dd>" + std::to_string(plan.jobs) + "</dd>\n</dl>\n";

    page += "<h2>The wave where the wall fell</h2>\n<table>\n<tr><th>strategy</th><th>min</th><th>median</th>"
            "<th>max</th><th>fell</th><th>held</th><th>aborted</th></tr>\n";
    for (const SweepSpread& sp : spreads) {
        const int asked = sp.WavesAsked();
        // A spread without data shows a dash in place of its minimum, median and maximum.
        auto cell = [&](const SweepSpread::Statistic& st) { return "<td>" + E::Escape(sp.Empty() ? "-" : st.Text(asked)) + "</td>"; };
        page += "<tr><td class=\"l\">" + E::Escape(sp.strategy()) + "</td>" + cell(sp.Min()) + cell(sp.Median()) +
                cell(sp.Max()) + "<td>" + std::to_string(sp.Fell()) + "</td><td>" + std::to_string(sp.Held()) +
                "</td><td>" + std::to_string(sp.Aborted()) + "</td></tr>\n";
    }
    page += "</table>\n<details><summary>As Markdown, for the README</summary><pre>" +
            E::Escape(SweepSpread::Markdown(spreads, plan.firstSeed, plan.lastSeed)) + "</pre></details>\n";

    // One axis for every histogram, so that the strategies compare at a glance.
    int low = 0, high = 0;
    for (const SweepSpread& sp : spreads)
        for (int wave : sp.Falls()) {
            // Values beyond the waves asked are not falls within the game and would stretch the
            // axis. The counting loop below applies the same test, and the two must agree, or an
            // index could run past the end of the counts.
            if (wave > sp.WavesAsked()) continue;
            // Zero marks that no fall has been seen yet; without that case the minimum would stay
            // at 0.
            low = low == 0 ? wave : std::min(low, wave);
            high = std::max(high, wave);
        }
    // With no fall counted in any strategy there is no axis to draw, so the whole section is
    // dropped.
    if (high > 0) {
        page += "<h2>Histograms</h2>\n";
        // Waves without a fall are included, which keeps the spacing even and lets a wave's
        // position be found by subtraction. Falls in waves 12 and 15 give the axis 12, 13, 14, 15,
        // and wave 15 lands in element 3.
        std::vector<int> axis;
        for (int wave = low; wave <= high; ++wave) axis.push_back(wave);
        int index = 0;
        for (const SweepSpread& sp : spreads) {
            std::vector<double> counts(axis.size(), 0);
            for (int wave : sp.Falls())
                if (wave <= sp.WavesAsked()) counts[static_cast<size_t>(wave - low)] += 1;
            std::string title = E::Escape(sp.strategy()) + ": games by the wave where the wall fell";
            // Games that held have no bar in the histogram, so the title tells how many there
            // were.
            if (sp.Held() > 0) title += " (" + std::to_string(sp.Held()) + " held through all " +
                                        std::to_string(sp.WavesAsked()) + " waves)";
            SvgChart histogram(title, axis);
            histogram.CountAxis();
            histogram.AxisTitle("wave where the wall fell");
            // Doubling the index spreads the hues further apart: the first strategy gets 94
            // degrees, the second 188.
            histogram.AddStacked({"games", LevelColor(++index * 2), counts});
            page += histogram.Svg(760, 200);
        }
    }

    page += "<h2>Every game</h2>\n<table>\n<tr><th>strategy</th><th>seed</th><th>fell in wave</th><th>upgrades</th>"
            "<th>expansions</th><th>real s</th><th class=\"l\">result</th></tr>\n";
    for (const SimSummary& run : runs) {
        char took[32];
        std::snprintf(took, sizeof took, "%.1f", run.wallSeconds);
        // Here the shaded row marks an aborted game, not one where the wall fell. A missing seed
        // shows as a dash.
        page += std::string(run.outcome == SimSummary::Outcome::Aborted ? "<tr class=\"fell\">" : "<tr>") +
                "<td class=\"l\">" + E::Escape(run.strategy) + "</td><td>" + (run.seed ? std::to_string(*run.seed) : "-") +
                "</td><td>" + E::Escape(SweepSpread::FallText(run)) + "</td><td>" + std::to_string(run.upgradesBought) +
                "</td><td>" + std::to_string(run.expansionsBought) + "</td><td>" + took + "</td><td class=\"l\">" +
                E::Escape(run.OutcomeText()) + "</td></tr>\n";
    }
    page += "</table>\n</body></html>\n";
    return page;
}

bool HtmlReport::WriteSweep(const std::string& path, const SweepPlan& plan, const std::vector<SimSummary>& runs,
                            std::string& error) {
    return WritePage(path, SweepPage(plan, runs), error);
}

}  // namespace qm
