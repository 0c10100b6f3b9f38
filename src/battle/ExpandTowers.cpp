/*
 * Looks up the gem price of one numbered expansion in the data manager's `gm.baseCosts`; a missing
 * price becomes INT_MAX in GetCost and an empty optional in Price.
 */
#include "battle/ExpandTowers.h"
#include "engine/World.h"

#include "state/DataManager.h"

#include "engine/Log.h"

#include <climits>
#include <string>

namespace qm {

void ExpandTowers::Setup(int wallExtNumber) {
    wallExt = wallExtNumber;
    Open();
}

std::optional<int> ExpandTowers::ConfiguredCost() const {
    const DataManager* dm = world().Single<DataManager>();
    // Numbers start at 1, so expansion 1 reads baseCosts[0]; testing `< 1` first keeps a negative
    // number from wrapping in the cast.
    if (!dm || wallExt < 1 || static_cast<size_t>(wallExt) > dm->gm.baseCosts.size()) return std::nullopt;
    return dm->gm.baseCosts[static_cast<size_t>(wallExt) - 1];
}

int ExpandTowers::GetCost() const {
    if (const std::optional<int> c = ConfiguredCost()) return *c;
    LogWarning("ExpandTowers: no configured price (base_expansion) for expansion " + std::to_string(wallExt) +
               "; it cannot be bought");
    return INT_MAX;
}

std::optional<float> ExpandTowers::Price() const {
    if (const std::optional<int> c = ConfiguredCost()) return static_cast<float>(*c);
    GetCost();  // logs the missing price
    return std::nullopt;
}

}  // namespace qm
