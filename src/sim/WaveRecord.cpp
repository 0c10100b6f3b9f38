/*
 * Derives the highest level and the total from towersByLevel, where the index is the level and the
 * entry a count.
 */
#include "sim/WaveRecord.h"

#include <cstddef>
#include <numeric>

namespace qm {

int WaveRecord::HighestTowerLevel() const {
    // Stops before index 0 and copes with an empty vector.
    for (std::size_t level = towersByLevel.size(); level-- > 1;)
        if (towersByLevel[level] > 0) return static_cast<int>(level);
    return 0;
}

int WaveRecord::TowerCount() const { return std::accumulate(towersByLevel.begin(), towersByLevel.end(), 0); }

}  // namespace qm
