#pragma once
// The configuration root. One instance, owned by the data manager and never replaced: every parse
// refills its fields in place.

#include "data/ConfigParseHost.h"
#include "data/ConfigRecords.h"
#include "data/Powerup.h"
#include "data/QuestData.h"
#include "data/Upgrade.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class GameMaster {
public:
    std::vector<Level> levelsData;
    std::vector<Upgrade> upgradesData;
    std::vector<Powerup> powerupData;
    std::vector<float> upgradeCost;
    std::vector<int> upgradeGems;
    std::vector<InApps> inApps;
    std::vector<WavePlan> wavePlan;  // ascending `level`, equal levels in document order
    std::vector<DailyReward> dailyRewards;
    std::vector<QuestData> quests;
    std::vector<int> towerLevelUpgrades;
    std::optional<Waves> wavesData;
    std::optional<Settings> settings;
    int baseExpansionMinWave = 0;
    std::vector<int> baseCosts;
    std::vector<int> barricadeCosts;

    /// Reads the configuration document `data` into this instance and brings the saved state of
    /// `host` in line with it (starting currencies, upgrade levels, free powerups, current map).
    /// Returns false when the text is not a JSON object with "game_data" (nothing changed) or when
    /// "tower_level_upgrades" is absent (the steps before it took effect); `falseReason`, when
    /// given, then says which. Throws ConfigError for a malformed document; the steps before the
    /// fault have taken effect.
    bool ParseData(const std::string& data, ConfigParseHost& host, std::string* falseReason = nullptr);

    // Linear lookups by key field; the first match wins. Null when there is none.
    const Upgrade* FindUpgrade(std::string_view upgradeType) const;
    Powerup* FindPowerup(std::string_view powerupType);
    const Powerup* FindPowerup(std::string_view powerupType) const;
    const QuestData* FindQuest(std::string_view id) const;
    const InApps* FindInApp(std::string_view id) const;
    const WavePlan* FindWavePlan(int level) const;

private:
    // One reader per document section, called in this order by ParseData.
    struct Source;
    void ReadSettings(const Source& source);
    void ReadMaps(const Source& source);
    void ReadWaves(const Source& source);
    void ReadInApps(const Source& source);
    void ReadUpgrades(const Source& source);
    bool ReadTowerLevelUpgrades(const Source& source);
    void ReadPriceTables(const Source& source);
    void ReadPowerups(const Source& source);
    void ReadWavePlans(const Source& source);
    void ReadDailyRewards(const Source& source);
    void ReadQuests(const Source& source);
    void ReadExpansions(const Source& source);
};

}  // namespace qm
