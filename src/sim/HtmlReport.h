#pragma once
// The designer's report of a simulation: one self-contained HTML page with the run's settings, plots
// of wall hit points, coins, gems and tower levels per wave, and the per-wave table; and the report
// of a sweep over many seeds.

#include "sim/SimSummary.h"
#include "sim/SweepPlan.h"

#include <string>
#include <vector>

namespace qm {

class HtmlReport {
public:
    static std::string Page(const SimSummary& summary);
    /// Writes the page to `path`; false with `error` set when the file cannot be written.
    static bool Write(const std::string& path, const SimSummary& summary, std::string& error);

    /// The report of a sweep: the spread per strategy, a histogram of the wave where the wall fell
    /// for each strategy, and the fall wave of every game.
    static std::string SweepPage(const SweepPlan& plan, const std::vector<SimSummary>& runs);
    static bool WriteSweep(const std::string& path, const SweepPlan& plan, const std::vector<SimSummary>& runs,
                           std::string& error);

    /// The colour of tower level L in the plots: distinct hues for neighbouring levels.
    static std::string LevelColor(int level);
};

}  // namespace qm
