#pragma once
// `qm sim`: plays a fresh game headless and offline with the autoplayer at the highest game speed,
// prints one row per wave with a progress line while it runs, and writes the HTML report and the
// JSON summary. With --seeds it hands over to a sweep (sim/Sweep.h), which runs this program again
// for every game.
//
// Exit codes: 0 all waves asked for were cleared, 3 the wall fell, 2 bad usage (unknown strategy,
// unreadable configuration), 1 the run could not go on (the game cannot start, a wave or the time
// between waves does not end, the player's controls are not there).

#include "app/CommandLine.h"
#include "sim/SimSummary.h"

#include <ostream>
#include <string>

namespace qm {

class DriverHost;
class Autoplayer;

class Simulator {
public:
    static constexpr int kCleared = 0;
    static constexpr int kAborted = 1;
    static constexpr int kBadUsage = 2;
    static constexpr int kFell = 3;

    /// Game seconds a wave may run before the run is aborted as stuck.
    static constexpr double kWaveLimit = 3600;
    /// Game seconds between two waves before the run is aborted as stuck.
    static constexpr double kIdleLimit = 900;
    /// Frames start-up may take to hand over to the player, and then the battle to be set up.
    static constexpr long kStartupFrames = 60 * 60;
    /// Frames to run between two looks at the game while a wave runs and nothing is to be done.
    static constexpr int kBattleFramesPerLook = 4;

    /// `options.sim` must be set. Rows and the summary go to `out`; progress, notes and errors to `err`.
    Simulator(AppOptions options, std::ostream& out, std::ostream& err, bool liveProgress);

    /// Plays the game; returns the exit code.
    int Run();
    const SimSummary& summary() const { return summary_; }

    /// Plays on a running game until the waves are done or it ends; fills the summary's waves and
    /// outcome. `wallClock` reads seconds on a steady clock. Separate from Run for tests and the
    /// benchmark, which bring their own host.
    void Play(DriverHost& host, Autoplayer& player, double (*wallClock)());
    /// After Play: the summary line and the notes, the HTML report when asked for; the exit code.
    int Report();

private:
    AppOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    bool liveProgress_;
    SimSummary summary_;
};

}  // namespace qm
