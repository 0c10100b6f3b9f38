/*
 * Formats wave records as text: Header and Row share one set of column widths for the plain table,
 * and Markdown builds the same columns with its own heading. Small helpers turn the values into
 * strings first, so that unknown counts and paired wall figures fit into text columns.
 */
#include "sim/WaveTable.h"

#include <cmath>
#include <cstdio>

namespace qm {

namespace {

// The arguments go straight to snprintf, so strings must come as c_str() and types must match the
// format. A result holds at most 255 characters; the rest is cut off.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

std::string Count(int value) { return value < 0 ? "?" : std::to_string(value); }

// Rounds halves away from zero before printing: 2.5 gives 3, where "%.0f" alone would usually give
// 2.
std::string Whole(float value) { return Format("%.0f", std::round(static_cast<double>(value))); }

std::string Wall(const WaveRecord& w) { return Whole(w.wallHealth) + "/" + Whole(w.maxWallHealth); }

}  // namespace

std::string WaveTable::Towers(const std::vector<int>& towersByLevel) {
    std::string text;
    for (size_t level = 1; level < towersByLevel.size(); ++level) {
        if (towersByLevel[level] <= 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(level) + ":" + std::to_string(towersByLevel[level]);
    }
    return text.empty() ? "-" : text;
}

std::string WaveTable::Header() {
    return Format("%5s %7s %6s %11s %6s %9s %6s  %-34s %8s %7s", "wave", "zombies", "kills", "wall HP", "lowest",
                  "coins", "gems", "towers (level:count)", "game s", "real s");
}

std::string WaveTable::Row(const WaveRecord& w) {
    // The widths must stay equal to those in Header. They are minimums, so a longer text shifts
    // the columns after it.
    std::string row = Format("%5d %7s %6d %11s %6s %9s %6s  %-34s %8.1f %7.2f", w.wave, Count(w.zombies).c_str(),
                             w.kills, Wall(w).c_str(), Whole(w.lowestWallHealth).c_str(), Whole(w.coins).c_str(),
                             Whole(w.gems).c_str(), Towers(w.towersByLevel).c_str(), w.gameSeconds, w.wallSeconds);
    if (!w.cleared) row += "  wall fell";
    return row;
}

std::string WaveTable::Markdown(const std::vector<WaveRecord>& waves) {
    std::string text =
        "| wave | zombies | kills | wall HP | lowest HP | coins | gems | towers (level:count) | game s | real s |\n"
        "|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|\n";
    for (const WaveRecord& w : waves) {
        text += Format("| %d%s | %s | %d | %s | %s | %s | %s | %s | %.1f | %.2f |\n", w.wave,
                       w.cleared ? "" : " (fell)", Count(w.zombies).c_str(), w.kills, Wall(w).c_str(),
                       Whole(w.lowestWallHealth).c_str(), Whole(w.coins).c_str(), Whole(w.gems).c_str(), Towers(w.towersByLevel).c_str(),
                       w.gameSeconds, w.wallSeconds);
    }
    return text;
}

}  // namespace qm
