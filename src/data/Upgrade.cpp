#include "data/Upgrade.h"

#include "data/GameMaster.h"
#include "data/SaveData.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <set>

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

/// The table index of a purchase, or none with the reason.
template <typename T>
std::optional<std::size_t> TableIndex(const Upgrade& u, int upgradeLevel, const std::vector<T>& table,
                                      const char* tableKey, std::string* problem) {
    std::string why;
    const int idx = u.PriceIndex(upgradeLevel);
    if (table.empty()) {
        why = std::string("the price table \"") + tableKey + "\" is empty";
    } else if (idx < 0) {
        why = "level " + std::to_string(upgradeLevel) + " has price index " + std::to_string(idx) +
              "; price indices must not be negative";
    } else {
        return static_cast<std::size_t>(idx);
    }
    if (problem) *problem = "upgrade \"" + u.upgradeType + "\": " + why;
    return std::nullopt;
}

// Loud towards developers, once per distinct problem: the menus ask for prices on every refresh.
void ReportOnce(const std::string& problem) {
    static std::set<std::string> reported;
    if (reported.insert(problem).second) std::cerr << "qm: " << problem << "; it cannot be bought\n";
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

std::optional<float> Upgrade::TryCalculateUpgradeCost(int upgradeLevel, const GameMaster& gm,
                                                      std::string* problem) const {
    const auto& table = gm.upgradeCost;
    const auto idx = TableIndex(*this, upgradeLevel, table, "upgrade_prices", problem);
    if (!idx) return std::nullopt;
    if (*idx >= table.size()) return Extension(static_cast<int>(*idx), table.size(), table.back());
    return table[*idx];
}

std::optional<int> Upgrade::TryCalculateUpgradeGems(int upgradeLevel, const GameMaster& gm,
                                                    std::string* problem) const {
    const auto& table = gm.upgradeGems;
    const auto idx = TableIndex(*this, upgradeLevel, table, "upgrade_gems_prices", problem);
    if (!idx) return std::nullopt;
    if (*idx >= table.size()) {
        // nearbyint rounds halves to even in the default rounding mode.
        const float price = Extension(static_cast<int>(*idx), table.size(), static_cast<float>(table.back()));
        return SaturateToInt(std::nearbyint(price));
    }
    return table[*idx];
}

float Upgrade::CalculateUpgradeCost(int upgradeLevel, const GameMaster& gm) const {
    std::string problem;
    if (const auto cost = TryCalculateUpgradeCost(upgradeLevel, gm, &problem)) return *cost;
    ReportOnce(problem);
    return std::numeric_limits<float>::infinity();
}

int Upgrade::CalculateUpgradeGems(int upgradeLevel, const GameMaster& gm) const {
    std::string problem;
    if (const auto gems = TryCalculateUpgradeGems(upgradeLevel, gm, &problem)) return *gems;
    ReportOnce(problem);
    return std::numeric_limits<int>::max();
}

}  // namespace qm
