/*
 * Turns the sweep options into a checked plan and expands a plan into its list of games.
 * FromOptions stops at the first bad setting, with a message in error and no plan. Games relies on
 * the order of the seeds that FromOptions has checked. The plan only points to its strategies and
 * does not own them.
 */
#include "sim/SweepPlan.h"

#include <charconv>
#include <string_view>

namespace qm {

namespace {

// Accepts the text only if all of it is one number that fits T: "12x", " 5" and "+5" fail, as does
// an overflow. out may have been written even when the result is false.
template <typename T>
bool Whole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::vector<SweepPlan::Game> SweepPlan::Games() const {
    std::vector<Game> games;
    for (const Strategy* strategy : strategies)
        for (uint64_t seed = firstSeed;; ++seed) {
            games.push_back({strategy, seed});
            // Testing after the push lets a range end at the largest uint64_t, where a seed <=
            // lastSeed condition would always hold. firstSeed must not be above lastSeed.
            if (seed == lastSeed) break;
        }
    return games;
}

std::optional<SweepPlan> SweepPlan::FromOptions(const AppOptions& options, std::string& error) {
    const SimOptions& sim = *options.sim;
    SweepPlan plan;
    plan.waves = sim.waves;
    if (options.seed) {
        error = "--seed and --seeds exclude each other: a sweep plays every seed of its range";
        return std::nullopt;
    }
    const std::string_view seeds = sim.seeds;
    const size_t dash = seeds.find('-');
    const bool range = dash != std::string_view::npos;
    // Without a dash both calls read the whole text, so "7" means 7 to 7. "3-" and "-5" fail on
    // their empty half, "1-2-3" on "2-3".
    if (!Whole(seeds.substr(0, dash), plan.firstSeed) ||
        !Whole(range ? seeds.substr(dash + 1) : seeds, plan.lastSeed)) {
        error = "--seeds needs a range of whole numbers A-B (or one seed A), not '" + sim.seeds + "'";
        return std::nullopt;
    }
    if (plan.lastSeed < plan.firstSeed) {
        error = "--seeds " + sim.seeds + " runs backwards: the first seed must not be above the last";
        return std::nullopt;
    }
    // The count is the difference plus one: 1-10000 differs by 9999 and passes, 1-10001 does not.
    // Comparing the difference avoids an overflow for the full range.
    if (plan.lastSeed - plan.firstSeed >= kMaxSeeds) {
        error = "--seeds " + sim.seeds + " holds more than " + std::to_string(kMaxSeeds) + " seeds";
        return std::nullopt;
    }
    if (!sim.jobs.empty() && (!Whole(std::string_view(sim.jobs), plan.jobs) || plan.jobs < 1 || plan.jobs > kMaxJobs)) {
        error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs) + ", not '" + sim.jobs + "'";
        return std::nullopt;
    }
    if (sim.strategy.empty()) {
        for (const Strategy& s : Strategy::All()) plan.strategies.push_back(&s);
        return plan;
    }
    std::string_view names = sim.strategy;
    for (;;) {
        const size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        // An empty name, as in "a,,b" or after a trailing comma, counts as unknown.
        const Strategy* strategy = name.empty() ? nullptr : Strategy::Find(name);
        if (!strategy) {
            error = "unknown strategy '" + std::string(name) + "' (known: " + Strategy::Names() + ")";
            return std::nullopt;
        }
        // A strategy named twice is played once; Sweep names its directories by strategy and seed,
        // so a repeat would collide.
        bool listed = false;
        for (const Strategy* s : plan.strategies) listed = listed || s == strategy;
        if (!listed) plan.strategies.push_back(strategy);
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return plan;
}

}  // namespace qm
