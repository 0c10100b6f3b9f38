/*
 * Lets code handle a record without knowing its fields: it calls Fields with a visitor, which gets
 * each listed name next to a reference to the field itself. A visitor that meets a nested record
 * or a list of them can look up SaveRecord for that type and go on, so one call on SaveData can
 * reach the whole graph. The lists are not checked against the structs: a field left out still
 * compiles and is silently absent from whatever walks the records. The names double as JSON keys,
 * so renaming one makes Reader refuse documents that use the old name.
 */
#pragma once
// The shape of every saved record in one place: its class name in the save file and its fields, by
// name and in declaration order. The codec, the JSON form and the tools all walk records through
// this, so a field added here reaches every one of them.

#include "data/SaveData.h"

#include <string_view>

namespace qm {

// Left undefined so that SaveRecord<int>::name is invalid, which is what makes SavedRecord false
// for int, DateTime and the list types.
template <typename R>
struct SaveRecord;  // specialised below for each record type

// Fields(record, visit) calls visit(name, field) for each field in declaration order; the record may
// be const or not.

template <>
struct SaveRecord<LevelBuilding> {
    static constexpr std::string_view name = "LevelBuilding";
    // R is deduced as const for a writer and as mutable for a reader, so one list serves both. V
    // is called with fields of different types and therefore has to accept them all, as a generic
    // lambda does.
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("nodeType", r.nodeType);
        v("level", r.level);
        v("bullets", r.bullets);
        v("position_x", r.position_x);
        v("position_y", r.position_y);
        v("position_z", r.position_z);
        v("buildSlot", r.buildSlot);
    }
};

template <>
struct SaveRecord<ActivePowerup> {
    static constexpr std::string_view name = "ActivePowerup";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("powerupType", r.powerupType);
        v("duration", r.duration);
    }
};

template <>
struct SaveRecord<EnemyData> {
    static constexpr std::string_view name = "EnemyData";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("enemyType", r.enemyType);
        v("health", r.health);
        v("speed", r.speed);
        v("position_x", r.position_x);
        v("position_y", r.position_y);
        v("position_z", r.position_z);
    }
};

template <>
struct SaveRecord<LevelData> {
    static constexpr std::string_view name = "LevelData";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("level", r.level);
        v("zombiesKilled", r.zombiesKilled);
        v("productionUpgrade", r.productionUpgrade);
        v("storageUpgrade", r.storageUpgrade);
        v("collectUpgrade", r.collectUpgrade);
        v("money", r.money);
        // The one double among the saved records; the exact JSON form writes its 64 bits where the
        // floats around it have 32.
        v("lastCalced", r.lastCalced);
        v("wave", r.wave);
        v("spawnTime", r.spawnTime);
        v("timeInterval", r.timeInterval);
        // The visitor goes on from these lists into LevelBuilding, ActivePowerup and EnemyData.
        v("buildings", r.buildings);
        v("powerups", r.powerups);
        v("enemies", r.enemies);
    }
};

template <>
struct SaveRecord<BuildData> {
    static constexpr std::string_view name = "BuildData";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("buildType", r.buildType);
        v("level", r.level);
    }
};

template <>
struct SaveRecord<UpgradeData> {
    static constexpr std::string_view name = "UpgradeData";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("upgradeType", r.upgradeType);
        v("level", r.level);
    }
};

template <>
struct SaveRecord<QuestSaveData> {
    static constexpr std::string_view name = "QuestSaveData";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("questId", r.questId);
        v("step", r.step);
        v("claimed", r.claimed);
    }
};

template <>
struct SaveRecord<SaveData> {
    static constexpr std::string_view name = "SaveData";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("user_id", r.user_id);
        v("money", r.money);
        v("gems", r.gems);
        v("introSkipped", r.introSkipped);
        v("appStarts", r.appStarts);
        v("towerUnlocked", r.towerUnlocked);
        v("timeTotal", r.timeTotal);
        v("rateClicked", r.rateClicked);
        v("performance", r.performance);
        v("allowMusic", r.allowMusic);
        v("allowSound", r.allowSound);
        v("language", r.language);
        v("levelData", r.levelData);
        v("buildData", r.buildData);
        v("upgradeData", r.upgradeData);
        // Elements here may be null, unlike those of the int lists, so the visitor gets a list of
        // optional strings.
        v("powerupUnlocked", r.powerupUnlocked);
        v("doneTutorials", r.doneTutorials);
        v("inApps", r.inApps);
        v("dailyClaimed", r.dailyClaimed);
        v("wallExtends", r.wallExtends);
        v("wallBarricades", r.wallBarricades);
        // DateTime has no SaveRecord, so a visitor needs a case of its own for it; the JSON form
        // writes ticks and kind.
        v("dailyDate", r.dailyDate);
        v("questData", r.questData);
        // The fields from here on are floats. The JSON text form writes 3.0f as 3, which comes
        // back as an integer node and is cast to float again.
        v("killedZombies", r.killedZombies);
        v("usedPowerups", r.usedPowerups);
        v("spentAmmo", r.spentAmmo);
        v("killedBosses", r.killedBosses);
        v("killedBigZombies", r.killedBigZombies);
        v("headshots", r.headshots);
        v("spentCoins", r.spentCoins);
        v("spentGems", r.spentGems);
        v("upgradedTowers", r.upgradedTowers);
        v("upgradedWorkers", r.upgradedWorkers);
    }
};

/// True for the types that have a SaveRecord description.
template <typename T>
concept SavedRecord = requires {
    SaveRecord<T>::name;
};

}  // namespace qm
