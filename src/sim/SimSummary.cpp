#include "sim/SimSummary.h"

#include <algorithm>

namespace qm {

int SimSummary::ClearedWaves() const {
    return static_cast<int>(
        std::count_if(waves.begin(), waves.end(), [](const WaveRecord& w) { return w.cleared; }));
}

std::string SimSummary::OutcomeText() const {
    const int cleared = ClearedWaves();
    switch (outcome) {
        case Outcome::Cleared:
            return "cleared all " + std::to_string(cleared) + " waves";
        case Outcome::Fell: {
            const int wave = waves.empty() ? cleared + 1 : waves.back().wave;
            return "the wall fell in wave " + std::to_string(wave) + " after " + std::to_string(cleared) +
                   " cleared " + (cleared == 1 ? "wave" : "waves");
        }
        case Outcome::Aborted:
            break;
    }
    return "aborted after " + std::to_string(cleared) + " cleared waves: " + abortReason;
}

}  // namespace qm
