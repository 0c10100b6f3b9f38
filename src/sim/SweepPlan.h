#pragma once
// What a sweep plays (`qm sim --seeds A-B --jobs J`): every seed of a range with every strategy
// asked for, each game in a process of its own, up to J at once.

#include "app/CommandLine.h"
#include "sim/Strategy.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct SweepPlan {
    /// More processes than this at once is a typing error, not a wish.
    static constexpr int kMaxJobs = 64;
    static constexpr uint64_t kMaxSeeds = 10000;

    uint64_t firstSeed = 1;
    uint64_t lastSeed = 1;
    int jobs = 1;
    int waves = 0;
    std::vector<const Strategy*> strategies;

    struct Game {
        const Strategy* strategy;
        uint64_t seed;
    };
    /// Strategy by strategy, seed by seed.
    std::vector<Game> Games() const;
    uint64_t SeedCount() const { return lastSeed - firstSeed + 1; }

    /// The plan of a `qm sim` command line that names --seeds; none, with `error` set, for a bad
    /// range ("5-2", "1-x", a range longer than kMaxSeeds), a bad job count (0, "two", more than
    /// kMaxJobs), an unknown strategy, or --seed given as well.
    static std::optional<SweepPlan> FromOptions(const AppOptions& options, std::string& error);
};

}  // namespace qm
