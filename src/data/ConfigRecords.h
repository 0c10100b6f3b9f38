#pragma once
// The small plain records the configuration document is read into. Each has public fields in
// document order and a constructor taking its document values in the same order.

#include <string>
#include <utility>
#include <vector>

namespace qm {

/// General settings ("settings").
struct Settings {
    float start_money;
    float start_gems;
    float tower_build_time;
    float reward_timer;
    bool reward_gold_show;
    bool reward_gems_show;
    bool reward_refill_show;
    bool ingame_refill_show;

    Settings(float startMoney, float startGems, float towerBuildTime, float rewardTimer, bool rewardGoldShow,
             bool rewardGemsShow, bool rewardRefillShow, bool ingameRefillShow)
        : start_money(startMoney),
          start_gems(startGems),
          tower_build_time(towerBuildTime),
          reward_timer(rewardTimer),
          reward_gold_show(rewardGoldShow),
          reward_gems_show(rewardGemsShow),
          reward_refill_show(rewardRefillShow),
          ingame_refill_show(ingameRefillShow) {}
};

/// One map. `level` is its 1-based position in "map".
struct Level {
    int level;
    std::string levelName;
    int background;  // 1 winter, 2 desert, 0 anything else
    float battle_gems_change;

    Level(int lvl, std::string name, int bg, float gemChance)
        : level(lvl), levelName(std::move(name)), background(bg), battle_gems_change(gemChance) {}
};

/// Zombie health and speed per kind, stored z1, z2, z3, b1 with four floats each so that a kind
/// number 0..3 selects its block, plus the per-wave gold list.
struct Waves {
    float z1Base, z1Rate, z1MinSpeed, z1MaxSpeed;
    float z2Base, z2Rate, z2MinSpeed, z2MaxSpeed;
    float z3Base, z3Rate, z3MinSpeed, z3MaxSpeed;
    float b1Base, b1Rate, b1MinSpeed, b1MaxSpeed;
    float min_speed, max_speed;
    std::vector<float> gold;

    Waves(float z1Base_, float z1Rate_, float z1MinSpeed_, float z1MaxSpeed_, float z2Base_, float z2Rate_,
          float z2MinSpeed_, float z2MaxSpeed_, float z3Base_, float z3Rate_, float z3MinSpeed_,
          float z3MaxSpeed_, float b1Base_, float b1Rate_, float b1MinSpeed_, float b1MaxSpeed_,
          float minSpeed, float maxSpeed, std::vector<float> gold_)
        : z1Base(z1Base_),
          z1Rate(z1Rate_),
          z1MinSpeed(z1MinSpeed_),
          z1MaxSpeed(z1MaxSpeed_),
          z2Base(z2Base_),
          z2Rate(z2Rate_),
          z2MinSpeed(z2MinSpeed_),
          z2MaxSpeed(z2MaxSpeed_),
          z3Base(z3Base_),
          z3Rate(z3Rate_),
          z3MinSpeed(z3MinSpeed_),
          z3MaxSpeed(z3MaxSpeed_),
          b1Base(b1Base_),
          b1Rate(b1Rate_),
          b1MinSpeed(b1MinSpeed_),
          b1MaxSpeed(b1MaxSpeed_),
          min_speed(minSpeed),
          max_speed(maxSpeed),
          gold(std::move(gold_)) {}
};

/// One group of zombies of a wave.
struct WaveData {
    float angle;            // degrees, 0 = straight up from the crafter, clockwise
    std::string enemyType;  // "z1", "z2", "z3" or "b1"
    int amount;

    WaveData(float angle_, std::string kind, int amount_)
        : angle(angle_), enemyType(std::move(kind)), amount(amount_) {}
};

/// The composition of the 1-based wave `level`.
struct WavePlan {
    int level;
    std::vector<WaveData> waveData;

    WavePlan(int level_, std::vector<WaveData> groups) : level(level_), waveData(std::move(groups)) {}
};

/// One day of the daily calendar; an absent key is 0.
struct DailyReward {
    float gems;
    float gold;

    DailyReward(float gems_, float gold_) : gems(gems_), gold(gold_) {}
};

/// One stepped goal of a quest.
struct QuestStep {
    float goal;
    std::string rewardType;  // "gems" or "gold"
    float amount;

    QuestStep(float goal_, std::string kind, float amount_)
        : goal(goal_), rewardType(std::move(kind)), amount(amount_) {}
};

/// One store pack; `id` is the store's product identifier.
struct InApps {
    std::string id;
    std::string title;
    std::string icon;
    int gems;
    int gold;
    std::string badge;  // empty means no badge

    InApps(std::string id_, std::string title_, std::string icon_, int gems_, int gold_, std::string badge_)
        : id(std::move(id_)),
          title(std::move(title_)),
          icon(std::move(icon_)),
          gems(gems_),
          gold(gold_),
          badge(std::move(badge_)) {}
};

}  // namespace qm
