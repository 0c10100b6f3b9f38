/*
 * Folds each observed state into a single open record, which Observe creates when it first sees a
 * wave running and moves into the list once that wave is over. The time and kill counters taken at
 * creation are the baselines from which Fill derives the wave's own figures.
 */
#include "sim/WaveRecorder.h"

#include <algorithm>

namespace qm {

int WaveRecorder::Cleared() const {
    return static_cast<int>(
        std::count_if(waves_.begin(), waves_.end(), [](const WaveRecord& w) { return w.cleared; }));
}

void WaveRecorder::Fill(WaveRecord& record, const GameView& view, double wallSeconds) const {
    if (view.totalZombies >= 0) record.zombies = std::max(record.zombies, view.totalZombies);
    // A negative count means unknown. The wave's own count wins; otherwise the running total is
    // measured from the start: 130 now and 100 then make 30 kills.
    if (view.killedZombies >= 0)
        record.kills = view.killedZombies;
    else if (view.enemyKilled >= 0 && killsBefore_ >= 0)
        record.kills = view.enemyKilled - killsBefore_;
    record.wallHealth = view.wallHealth;
    record.lowestWallHealth = std::min(record.lowestWallHealth, view.wallHealth);
    record.maxWallHealth = view.maxWallHealth;
    record.coins = view.money;
    record.gems = view.gems;
    record.towersByLevel = view.TowersByLevel();
    record.gameSeconds = view.time - startTime_;
    record.wallSeconds = wallSeconds - startWall_;
}

std::optional<WaveRecord> WaveRecorder::Observe(const GameView& view, double wallSeconds) {
    if (!current_) {
        if (!view.waveActive || view.gameOver) return std::nullopt;
        current_.emplace();
        current_->wave = view.wave + 1;
        current_->lowestWallHealth = view.wallHealth;
        startTime_ = view.time;
        startWall_ = wallSeconds;
        killsBefore_ = view.enemyKilled;
    }
    Fill(*current_, view, wallSeconds);
    const bool fell = view.gameOver;
    // A record opened at view.wave 4 is wave 5 and clears when view.wave reaches 5. A defeat in
    // the same state wins.
    const bool cleared = !fell && view.wave >= current_->wave;
    if (!fell && !cleared) return std::nullopt;
    current_->cleared = cleared;
    waves_.push_back(*current_);
    current_.reset();
    return waves_.back();
}

}  // namespace qm
