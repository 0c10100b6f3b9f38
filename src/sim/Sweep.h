#pragma once
// `qm sim --seeds A-B --jobs J`: plays every game of a sweep plan, each in a process of its own (the
// qm program run again as `qm sim --seed S --strategy NAME --json FILE` with its own temporary
// directory, so its data directory is its own), up to J at once. Prints a line per finished game,
// then the wave where the wall fell by seed and its spread per strategy, and writes the HTML report.
// The games are independent processes, so each is the same game as `qm sim --seed S` on its own.
//
// Exit codes: 0 every game ended (cleared or fallen), 1 a game could not (or the sweep was
// interrupted), 2 bad usage.

#include "app/CommandLine.h"
#include "sim/SimSummary.h"
#include "sim/SweepPlan.h"

#include <ostream>
#include <string>
#include <vector>

namespace qm {

class Sweep {
public:
    /// `executable`: the qm program to run for each game.
    Sweep(AppOptions options, SweepPlan plan, std::string executable, std::ostream& out, std::ostream& err,
          bool liveProgress);

    int Run();
    /// Every game, in the plan's order, once Run is done.
    const std::vector<SimSummary>& runs() const { return runs_; }

    /// The command line that plays one game of the sweep (without the program name).
    static std::vector<std::string> GameArguments(const AppOptions& options, const SweepPlan::Game& game,
                                                  const std::string& jsonPath);

private:
    struct Running;
    bool Start(size_t index, const std::string& directory, std::vector<Running>& running);
    void Finish(const Running& game, int status);

    AppOptions options_;
    SweepPlan plan_;
    std::string executable_;
    std::ostream& out_;
    std::ostream& err_;
    bool liveProgress_;
    std::vector<SweepPlan::Game> games_;
    std::vector<SimSummary> runs_;
};

}  // namespace qm
