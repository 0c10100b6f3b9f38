#pragma once
// One permanent upgrade and its computations: the value at a level, the highest level and the coin
// and gem prices walked from the two shared price tables. All arithmetic is 32-bit float, levels and
// indices 32-bit ints.

#include <optional>
#include <string>
#include <utility>

namespace qm {

struct SaveData;
class GameMaster;

/// Category keys the game's menus look for. Powerup upgrades use their powerup's type as category.
inline constexpr const char* kTowerCategory = "tower";
inline constexpr const char* kWallCategory = "wall";
/// The worker tab of the upgrade menu ("workers", "speed", "carry"); its scene button passes this key.
inline constexpr const char* kWorkerCategory = "worker";
/// "tower_start_level" is sold only by the tower level menu, so it sits in a category no upgrade menu shows.
inline constexpr const char* kTowerLevelCategory = "tower_level";

struct Upgrade {
    std::string upgradeType;
    std::string upgradeCategory;
    std::string upgradeName;
    std::string upgradeDesc;
    float start;
    float step;
    float max;
    std::string currency;
    int price_start_index;
    int price_step_index;
    bool gems;

    Upgrade(std::string type, std::string category, std::string name, std::string desc, std::string unit,
            int priceStartIndex, int priceStepIndex, float start_, float step_, float max_, bool gems_)
        : upgradeType(std::move(type)),
          upgradeCategory(std::move(category)),
          upgradeName(std::move(name)),
          upgradeDesc(std::move(desc)),
          start(start_),
          step(step_),
          max(max_),
          currency(std::move(unit)),
          price_start_index(priceStartIndex),
          price_step_index(priceStepIndex),
          gems(gems_) {}

    /// The saved level of this type (first matching record); 0 when the saved state has none.
    int GetLevel(const SaveData& data) const;
    /// trunc((max - start) / step); 0 or less means maxed from the start.
    int MaxLevel() const;
    /// The value in force at the saved level.
    float CalculateCurrent(const SaveData& data) const;
    /// start + step * upgradeLevel.
    float CalculateUpgrade(int upgradeLevel) const;
    /// Price table index of buying level `upgradeLevel` (from upgradeLevel - 1).
    int PriceIndex(int upgradeLevel) const;
    /// Coin price of buying level `upgradeLevel`; beyond the table it grows linearly from the last
    /// entry. A price that cannot be looked up (empty table, negative index) is logged once and
    /// returned as infinity, so the level can never be bought.
    float CalculateUpgradeCost(int upgradeLevel, const GameMaster& gm) const;
    /// Gem price of the same purchase, rounded half to even beyond the table; INT_MAX (logged once)
    /// when it cannot be looked up.
    int CalculateUpgradeGems(int upgradeLevel, const GameMaster& gm) const;

    /// The same prices, or none with `problem` naming this upgrade and the cause.
    std::optional<float> TryCalculateUpgradeCost(int upgradeLevel, const GameMaster& gm,
                                                 std::string* problem) const;
    std::optional<int> TryCalculateUpgradeGems(int upgradeLevel, const GameMaster& gm,
                                               std::string* problem) const;
};

}  // namespace qm
