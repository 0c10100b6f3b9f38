/*
 * Holds the saved state as plain value types with no logic beyond DateTime's bit packing. A
 * SaveData owns lists of records, and a LevelData in turn owns the lists of its own level, so
 * copying the root copies the whole tree. The member initialisers are also the values a reader
 * falls back on: the JSON reader fills a default-constructed object and leaves a field alone when
 * its key is missing. Names and order are repeated in SaveRecord.h, so a field changed here has to
 * be changed there too.
 */
#pragma once
// The player's saved state: one record graph rooted at SaveData, fields in declaration order
// (which is also their order in the save file). Strings and lists may be null in a stored file, and so
// may the elements of string lists; the repair pass replaces null lists with empty ones.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

/// A .NET-style DateTime: ticks of 100 ns since 0001-01-01 in the low 62 bits, the kind in the top two.
struct DateTime {
    enum Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
    uint64_t raw = 0;

    // The lowest 62 bits set, so that ticks and kind share one word without overlap. FromTicks
    // cuts ticks to these bits: 5 with Utc gives 5 | 1 << 62, or 0x4000000000000005, and a
    // negative count loses its sign.
    static constexpr uint64_t kTickMask = (uint64_t{1} << 62) - 1;
    static DateTime FromTicks(int64_t ticks, Kind kind) {
        return DateTime{(static_cast<uint64_t>(ticks) & kTickMask) | (static_cast<uint64_t>(kind) << 62)};
    }
    int64_t Ticks() const { return static_cast<int64_t>(raw & kTickMask); }
    // Two bits can also hold 3, which matches no enumerator, so a raw value set directly may give
    // a Kind outside the list.
    Kind GetKind() const { return static_cast<Kind>(raw >> 62); }
    bool operator==(const DateTime&) const = default;
};

using NullableString = std::optional<std::string>;
// Null and empty stay distinct: a disengaged optional is a stored null, an engaged empty vector is
// a list without elements, and the two compare unequal.
template <typename T>
using NullableList = std::optional<std::vector<T>>;

struct LevelBuilding {
    NullableString nodeType;
    int level = 0;
    float bullets = 0;
    float position_x = 0;
    float position_y = 0;
    float position_z = 0;
    int buildSlot = 0;

    LevelBuilding() = default;
    // Takes the ammo after the position although bullets is declared before it. All four are
    // floats, so a call that follows the field order still compiles and mixes them up.
    LevelBuilding(std::string type, int lvl, float x, float y, float z, float ammo, int slot)
        : nodeType(std::move(type)),
          level(lvl),
          bullets(ammo),
          position_x(x),
          position_y(y),
          position_z(z),
          buildSlot(slot) {}
    // Compares floats with ==, so a record holding a NaN is not even equal to itself, while 0
    // equals -0.
    bool operator==(const LevelBuilding&) const = default;
};

struct ActivePowerup {
    NullableString powerupType;
    float duration = 0;
    bool operator==(const ActivePowerup&) const = default;
};

struct EnemyData {
    int enemyType = 0;
    float health = 0;
    float speed = 0;
    float position_x = 0;
    float position_y = 0;
    float position_z = 0;
    bool operator==(const EnemyData&) const = default;
};

struct LevelData {
    int level = 0;
    int zombiesKilled = 0;
    int productionUpgrade = 0;
    int storageUpgrade = 0;
    int collectUpgrade = 0;
    float money = 0;
    double lastCalced = 0;
    int wave = 0;
    float spawnTime = 0;
    float timeInterval = 0;
    NullableList<LevelBuilding> buildings = std::vector<LevelBuilding>{};
    NullableList<ActivePowerup> powerups = std::vector<ActivePowerup>{};
    NullableList<EnemyData> enemies = std::vector<EnemyData>{};
    bool operator==(const LevelData&) const = default;
};

struct BuildData {
    NullableString buildType;
    int level = 0;
    bool operator==(const BuildData&) const = default;
};

struct UpgradeData {
    NullableString upgradeType;
    int level = 0;
    bool operator==(const UpgradeData&) const = default;
};

struct QuestSaveData {
    NullableString questId;
    int step = 0;
    bool claimed = false;
    bool operator==(const QuestSaveData&) const = default;
};

struct SaveData {
    NullableString user_id;
    float money = 0;
    float gems = 20;
    bool introSkipped = false;
    int appStarts = 0;
    int towerUnlocked = 1;
    float timeTotal = 0;
    bool rateClicked = false;
    int performance = -1;
    bool allowMusic = true;
    bool allowSound = true;
    NullableString language;
    NullableList<LevelData> levelData = std::vector<LevelData>{};
    NullableList<BuildData> buildData = std::vector<BuildData>{};
    NullableList<UpgradeData> upgradeData = std::vector<UpgradeData>{};
    NullableList<NullableString> powerupUnlocked = std::vector<NullableString>{};
    NullableList<int> doneTutorials = std::vector<int>{};
    NullableList<NullableString> inApps = std::vector<NullableString>{};
    NullableList<int> dailyClaimed = std::vector<int>{};
    NullableList<int> wallExtends = std::vector<int>{};
    NullableList<int> wallBarricades = std::vector<int>{};
    DateTime dailyDate{};
    NullableList<QuestSaveData> questData = std::vector<QuestSaveData>{};
    float killedZombies = 0;
    float usedPowerups = 0;
    float spentAmmo = 0;
    float killedBosses = 0;
    float killedBigZombies = 0;
    float headshots = 0;
    float spentCoins = 0;
    float spentGems = 0;
    float upgradedTowers = 0;
    float upgradedWorkers = 0;
    bool operator==(const SaveData&) const = default;
};

}  // namespace qm
