/*
 * Groups the results of a sweep by strategy and condenses each group to minimum, median and
 * maximum fall wave. The constructor collects the waves in falls_ and sorts them; the statistics
 * then just pick ranks from it through At. Table and Markdown format finished spreads, and Table
 * also goes back to the single runs for its grid by seed. Aborted games are counted but stay out
 * of the statistics.
 */
#include "sim/SweepSpread.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace qm {

std::string SweepSpread::Statistic::Text(int wavesAsked) const {
    if (held) return ">" + std::to_string(wavesAsked);
    char buffer[32];
    // A median between two waves may end in a half, which gets one decimal; whole waves print
    // without.
    std::snprintf(buffer, sizeof buffer, std::floor(wave) == wave ? "%.0f" : "%.1f", wave);
    return buffer;
}

SweepSpread::SweepSpread(std::string strategy, const std::vector<SimSummary>& runs)
    : strategy_(std::move(strategy)) {
    for (const SimSummary& run : runs) {
        if (run.strategy != strategy_) continue;
        wavesAsked_ = std::max(wavesAsked_, run.wavesAsked);
        switch (run.outcome) {
            case SimSummary::Outcome::Fell:
                ++fell_;
                // A run with the outcome Fell must have a wave in FellIn, as the result is
                // dereferenced unchecked.
                falls_.push_back(*run.FellIn());
                break;
            case SimSummary::Outcome::Cleared:
                ++held_;
                // With 100 waves asked a held game enters as 101, so it sorts behind every fall
                // within those waves and At can recognise it.
                falls_.push_back(run.wavesAsked + 1);
                break;
            case SimSummary::Outcome::Aborted:
                ++aborted_;
                break;
        }
    }
    // At takes ranks, so every statistic depends on this order.
    std::sort(falls_.begin(), falls_.end());
}

// Averages the values at two ranks; passing the same rank twice gives that single value. The
// result counts as held as soon as either value lies past wavesAsked_.
SweepSpread::Statistic SweepSpread::At(size_t lower, size_t upper) const {
    if (falls_.empty()) return {};
    const int a = falls_[lower], b = falls_[upper];
    return {(a + b) / 2.0, a > wavesAsked_ || b > wavesAsked_};
}

SweepSpread::Statistic SweepSpread::Min() const { return At(0, 0); }
SweepSpread::Statistic SweepSpread::Max() const {
    // The check has to come before the call, since size() - 1 wraps around for an empty vector.
    return falls_.empty() ? Statistic{} : At(falls_.size() - 1, falls_.size() - 1);
}
SweepSpread::Statistic SweepSpread::Median() const {
    if (falls_.empty()) return {};
    const size_t n = falls_.size();
    // For five games both ranks are 2, the middle one; for four they are 1 and 2, whose values are
    // averaged.
    return At((n - 1) / 2, n / 2);
}

std::vector<SweepSpread> SweepSpread::Of(const std::vector<SimSummary>& runs) {
    std::vector<SweepSpread> spreads;
    std::set<std::string> seen;
    for (const SimSummary& run : runs)
        if (seen.insert(run.strategy).second) spreads.emplace_back(run.strategy, runs);
    return spreads;
}

std::string SweepSpread::FallText(const SimSummary& run) {
    switch (run.outcome) {
        case SimSummary::Outcome::Fell:
            return std::to_string(*run.FellIn());
        case SimSummary::Outcome::Cleared:
            return ">" + std::to_string(run.wavesAsked);
        case SimSummary::Outcome::Aborted:
            break;
    }
    // Table compares a cell with this exact word, so the two must change together.
    return "aborted";
}

std::string SweepSpread::Table(const std::vector<SweepSpread>& spreads, const std::vector<SimSummary>& runs) {
    // The set gives each seed one column, in rising order, even if some strategy has no run for
    // it. Runs without a seed get no column.
    std::set<unsigned long long> seedSet;
    for (const SimSummary& run : runs)
        if (run.seed) seedSet.insert(*run.seed);
    const std::vector<unsigned long long> seeds(seedSet.begin(), seedSet.end());
    std::map<std::pair<std::string, unsigned long long>, std::string> cells;
    for (const SimSummary& run : runs)
        if (run.seed) cells[{run.strategy, *run.seed}] = FallText(run);

    // Starts at the length of the heading "strategy", so short names still line up under it.
    size_t nameWidth = 8;
    for (const SweepSpread& s : spreads) nameWidth = std::max(nameWidth, s.strategy().size());
    // left means that the text stands at the left and the spaces follow it. Text longer than the
    // width is kept whole.
    auto pad = [](std::string text, size_t width, bool left = false) {
        if (text.size() < width) text.insert(left ? text.end() : text.begin(), width - text.size(), ' ');
        return text;
    };
    std::string text = "The wave where the wall fell, by seed:\n" + pad("strategy", nameWidth, true);
    for (unsigned long long seed : seeds) text += pad(std::to_string(seed), 5);
    text += "\n";
    for (const SweepSpread& s : spreads) {
        text += pad(s.strategy(), nameWidth, true);
        for (unsigned long long seed : seeds) {
            const auto cell = cells.find({s.strategy(), seed});
            // A dash marks a seed without a run for this strategy; an aborted game shrinks to "x"
            // because the word would not fit the five columns.
            text += pad(cell == cells.end() ? "-" : cell->second == "aborted" ? "x" : cell->second, 5);
        }
        text += "\n";
    }
    text += "\n" + pad("strategy", nameWidth, true) + pad("min", 7) + pad("median", 8) + pad("max", 7) +
            pad("fell", 6) + pad("held", 6) + pad("aborted", 9) + "\n";
    for (const SweepSpread& s : spreads) {
        const int asked = s.WavesAsked();
        // Without this check a strategy whose games were all aborted would show the default
        // statistic, wave 0, as if it were a result.
        text += pad(s.strategy(), nameWidth, true) + pad(s.Empty() ? "-" : s.Min().Text(asked), 7) +
                pad(s.Empty() ? "-" : s.Median().Text(asked), 8) + pad(s.Empty() ? "-" : s.Max().Text(asked), 7) +
                pad(std::to_string(s.Fell()), 6) + pad(std::to_string(s.Held()), 6) +
                pad(std::to_string(s.Aborted()), 9) + "\n";
    }
    return text;
}

// The seed range is printed as the caller gives it and is not checked against the spreads.
std::string SweepSpread::Markdown(const std::vector<SweepSpread>& spreads, uint64_t firstSeed, uint64_t lastSeed) {
    std::string text = "| strategy | min | median | max | seeds |\n|---|---:|---:|---:|---|\n";
    for (const SweepSpread& s : spreads) {
        const int asked = s.WavesAsked();
        text += "| `" + s.strategy() + "` | " + (s.Empty() ? "-" : s.Min().Text(asked)) + " | " +
                (s.Empty() ? "-" : s.Median().Text(asked)) + " | " + (s.Empty() ? "-" : s.Max().Text(asked)) +
                " | " + std::to_string(firstSeed) + " to " + std::to_string(lastSeed) +
                (s.Aborted() ? " (" + std::to_string(s.Aborted()) + " aborted)" : "") + " |\n";
    }
    return text;
}

}  // namespace qm
