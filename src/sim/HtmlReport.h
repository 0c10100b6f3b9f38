#pragma once
// The designer's report of a simulation: one self-contained HTML page with the run's settings, plots
// of wall hit points, coins, gems and tower levels per wave, and the per-wave table.

#include "sim/SimSummary.h"

#include <string>

namespace qm {

class HtmlReport {
public:
    static std::string Page(const SimSummary& summary);
    /// Writes the page to `path`; false with `error` set when the file cannot be written.
    static bool Write(const std::string& path, const SimSummary& summary, std::string& error);

    /// The colour of tower level L in the plots: distinct hues for neighbouring levels.
    static std::string LevelColor(int level);
};

}  // namespace qm
