#pragma once
// Turns the successive states of a game into wave records: a wave begins when the state shows a
// wave running and ends when the wave counter has passed it (cleared) or the wall has fallen.

#include "sim/GameView.h"
#include "sim/WaveRecord.h"

#include <optional>
#include <vector>

namespace qm {

class WaveRecorder {
public:
    /// `wallSeconds`: the wall-clock time of the observation, on any steady clock.
    /// Returns the record of a wave that ended with this state.
    std::optional<WaveRecord> Observe(const GameView& view, double wallSeconds);

    const std::vector<WaveRecord>& Waves() const { return waves_; }
    int Cleared() const;
    /// The wave running now, with its counts so far.
    const std::optional<WaveRecord>& Current() const { return current_; }

private:
    void Fill(WaveRecord& record, const GameView& view, double wallSeconds) const;

    std::vector<WaveRecord> waves_;
    std::optional<WaveRecord> current_;
    double startTime_ = 0;
    double startWall_ = 0;
    int killsBefore_ = -1;
};

}  // namespace qm
