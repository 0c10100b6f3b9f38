#pragma once
// The spread of a sweep for one strategy: the wave where the wall fell over the seeds, its
// minimum, median and maximum. A game that held through every wave asked for counts as falling
// after them, so a statistic that rests on such a game is only a lower bound (shown as ">N").

#include "sim/SimSummary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class SweepSpread {
public:
    struct Statistic {
        double wave = 0;
        /// Rests on a game that held: the wall falls later than `wave`, if at all.
        bool held = false;
        /// "37", "37.5", or ">100" when held (the waves asked for).
        std::string Text(int wavesAsked) const;
    };

    /// The games of `strategy` among `runs`.
    SweepSpread(std::string strategy, const std::vector<SimSummary>& runs);

    const std::string& strategy() const { return strategy_; }
    int Fell() const { return fell_; }
    int Held() const { return held_; }
    int Aborted() const { return aborted_; }
    /// Over the games that fell or held; none of them when every game was aborted.
    bool Empty() const { return falls_.empty(); }
    Statistic Min() const;
    Statistic Median() const;
    Statistic Max() const;
    /// Fall waves of the games that fell or held, lowest first; a held game as wavesAsked + 1.
    const std::vector<int>& Falls() const { return falls_; }
    int WavesAsked() const { return wavesAsked_; }

    /// One spread per strategy, in the order the strategies first appear in `runs`.
    static std::vector<SweepSpread> Of(const std::vector<SimSummary>& runs);
    /// The text table of `qm sim --seeds`: per strategy the fall wave of every seed, then min,
    /// median and max. `runs` must hold every game of the sweep.
    static std::string Table(const std::vector<SweepSpread>& spreads, const std::vector<SimSummary>& runs);
    /// Min, median and max per strategy as Markdown, for the README.
    static std::string Markdown(const std::vector<SweepSpread>& spreads, uint64_t firstSeed, uint64_t lastSeed);
    /// The fall wave of one game: "37", ">100" when it held, "aborted".
    static std::string FallText(const SimSummary& run);

private:
    Statistic At(size_t lower, size_t upper) const;

    std::string strategy_;
    std::vector<int> falls_;
    int wavesAsked_ = 0;
    int fell_ = 0;
    int held_ = 0;
    int aborted_ = 0;
};

}  // namespace qm
