#include "data/Upgrade.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/GameMaster.h"
#include "data/SaveData.h"

namespace qm {
namespace {

int SaturateToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int SaturateToInt(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// Indices past the end of a table are priced as a linear extension of its last entry:
// distance x 1.05 x last, each product in single precision.
float Extension(int idx, std::size_t size, float last) {
    const std::int64_t distance = std::int64_t{idx} - (static_cast<std::int64_t>(size) - 1);
    return static_cast<float>(distance) * 1.05f * last;
}

}  // namespace

int Upgrade::GetLevel(const SaveData& data) const {
    if (data.upgradeData) {
        for (const auto& u : *data.upgradeData) {
            if (u.upgradeType && *u.upgradeType == upgradeType) return u.level;
        }
    }
    return 0;  // the parser gives every configured type a record; a missing one reads as unbought
}

int Upgrade::MaxLevel() const {
    if (step == 0) return 0;  // no growth: maxed from the start (the quotient would be infinite)
    const float span = max - start;
    const float levels = span / step;
    return SaturateToInt(std::trunc(levels));
}

float Upgrade::CalculateCurrent(const SaveData& data) const { return CalculateUpgrade(GetLevel(data)); }

float Upgrade::CalculateUpgrade(int upgradeLevel) const {
    const float growth = step * static_cast<float>(upgradeLevel);
    return start + growth;
}

int Upgrade::PriceIndex(int upgradeLevel) const {
    return SaturateToInt(std::int64_t{price_start_index} +
                         std::int64_t{price_step_index} * (std::int64_t{upgradeLevel} - 1));
}

float Upgrade::CalculateUpgradeCost(int upgradeLevel, const GameMaster& gm) const {
    const auto& table = gm.upgradeCost;
    // A price that cannot be looked up can never be paid.
    if (table.empty()) return std::numeric_limits<float>::infinity();
    const int idx = PriceIndex(upgradeLevel);
    if (idx < 0) return table.front();
    if (static_cast<std::size_t>(idx) >= table.size()) return Extension(idx, table.size(), table.back());
    return table[static_cast<std::size_t>(idx)];
}

int Upgrade::CalculateUpgradeGems(int upgradeLevel, const GameMaster& gm) const {
    const auto& table = gm.upgradeGems;
    if (table.empty()) return std::numeric_limits<int>::max();
    const int idx = PriceIndex(upgradeLevel);
    if (idx < 0) return table.front();
    if (static_cast<std::size_t>(idx) >= table.size()) {
        // nearbyint rounds halves to even in the default rounding mode.
        return SaturateToInt(std::nearbyint(Extension(idx, table.size(), static_cast<float>(table.back()))));
    }
    return table[static_cast<std::size_t>(idx)];
}

}  // namespace qm
