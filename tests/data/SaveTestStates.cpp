/*
 * Supplies the save-file tests with states and files. Maker draws a whole SaveData from one seeded
 * generator, mixing ordinary values with extremes, and SaveTestStates::Random exposes it. The
 * other functions find and read the committed fixtures, make a clean directory for a test and turn
 * a state into a JSON tree that can be compared exactly. File access failures surface as
 * exceptions, so a missing fixture stops a test at once.
 */
#include "data/SaveTestStates.h"

#include "data/SaveDataJson.h"

#include "engine/Random.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace qm {
namespace {

// Builds random states from a single generator that each draw advances. Adding, removing or moving
// a draw therefore changes the values that follow it for the same seed.
class Maker {
public:
    explicit Maker(uint64_t seed) : r_(seed) {}

    SaveData State() {
        SaveData d;
        d.user_id = Text();
        d.money = Float();
        d.gems = Float();
        d.introSkipped = Bool();
        d.appStarts = Int();
        d.towerUnlocked = Int();
        d.timeTotal = Float();
        d.rateClicked = Bool();
        d.performance = Int();
        d.allowMusic = Bool();
        d.allowSound = Bool();
        d.language = Text();
        // The number is the largest count List may produce, and the lambda makes one element,
        // drawing from the same generator.
        d.levelData = List<LevelData>(4, [&] { return Level(); });
        d.buildData = List<BuildData>(5, [&] { return BuildData{Text(), Int()}; });
        d.upgradeData = List<UpgradeData>(12, [&] { return UpgradeData{Text(), Int()}; });
        d.powerupUnlocked = List<NullableString>(6, [&] { return Text(); });
        d.doneTutorials = List<int>(10, [&] { return Int(); });
        d.inApps = List<NullableString>(40, [&] { return Text(); });
        d.dailyClaimed = List<int>(7, [&] { return Int(); });
        d.wallExtends = List<int>(5, [&] { return Int(); });
        d.wallBarricades = List<int>(5, [&] { return Int(); });
        // The platform refuses ticks past 9999-12-31.
        d.dailyDate = DateTime::FromTicks(static_cast<int64_t>(r_.NextU64() % 3155378975999999999ull),
                                          static_cast<DateTime::Kind>(r_.Range(0, 3)));
        d.questData = List<QuestSaveData>(8, [&] { return QuestSaveData{Text(), Int(), Bool()}; });
        // Walks the ten float counters through pointers; a new counter has to be added here to get
        // a random value.
        for (float* f :
             {&d.killedZombies, &d.usedPowerups, &d.spentAmmo, &d.killedBosses, &d.killedBigZombies,
              &d.headshots, &d.spentCoins, &d.spentGems, &d.upgradedTowers, &d.upgradedWorkers})
            *f = Float();
        return d;
    }

private:
    LevelData Level() {
        LevelData l;
        l.level = Int();
        l.zombiesKilled = Int();
        l.productionUpgrade = Int();
        l.storageUpgrade = Int();
        l.collectUpgrade = Int();
        l.money = Float();
        // Any 64-bit pattern is allowed, so this can be a NaN, an infinity or a subnormal as well
        // as a plain number.
        l.lastCalced = std::bit_cast<double>(r_.NextU64());
        l.wave = Int();
        l.spawnTime = Float();
        l.timeInterval = Float();
        l.buildings = List<LevelBuilding>(30, [&] {
            // A null draw becomes "Tower", so a building made here always gets a present name; an
            // empty one is still possible.
            return LevelBuilding(Text().value_or("Tower"), Int(), Float(), Float(), Float(), Float(), Int());
        });
        l.powerups = List<ActivePowerup>(3, [&] { return ActivePowerup{Text(), Float()}; });
        l.enemies =
            List<EnemyData>(3, [&] { return EnemyData{Int(), Float(), Float(), Float(), Float(), Float()}; });
        return l;
    }

    // Range leaves out its upper bound, so this draws 0 or 1. The table lookups below rely on the
    // same rule: Range(0, 10) indexes ten entries.
    bool Bool() { return r_.Range(0, 2) == 1; }
    // A quarter of the draws give 0 to 9, a quarter -1 to -999, and the remaining half any 32-bit
    // pattern, so small, negative and extreme values all turn up.
    int Int() {
        switch (r_.Range(0, 4)) {
            case 0:
                return r_.Range(0, 10);
            case 1:
                return -r_.Range(1, 1000);
            default:
                return static_cast<int>(static_cast<uint32_t>(r_.NextU64()));
        }
    }
    float Float() {
        // Kept as bit patterns because a float literal cannot state which NaN is meant, and the
        // exact comparison tells them apart.
        static const uint32_t kSpecial[] = {0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000,
                                            0x7FC00001, 0xFFFFFFFF, 0x00000001, 0x007FFFFF, 0x7F7FFFFF};
        switch (r_.Range(0, 4)) {
            case 0:
                return std::bit_cast<float>(kSpecial[r_.Range(0, 10)]);
            case 1:
                // Multiples of an eighth up to 99999 / 8 = 12499.875, which a float holds exactly.
                return static_cast<float>(r_.Range(0, 100000)) / 8.0f;
            default:
                return std::bit_cast<float>(static_cast<uint32_t>(r_.NextU64()));
        }
    }
    // One draw in six is null, one is a long run of lower-case letters, and the other four pick a
    // fixed text. Those texts include the empty string, characters that JSON must escape, and
    // UTF-8 characters of two, three and four bytes.
    NullableString Text() {
        static const char* const kTexts[] = {"Tower",
                                             "Crafter",
                                             "gems_pack_1",
                                             "",
                                             "en-US",
                                             "Башня",
                                             "玩家",
                                             "😀 emoji",
                                             "quote\" back\\slash",
                                             "tab\tnew\nline",
                                             "\x01"};
        switch (r_.Range(0, 6)) {
            case 0:
                return std::nullopt;
            case 1: {
                std::string s;
                const int n = r_.Range(100, 400);  // a length prefix of two bytes
                for (int i = 0; i < n; ++i) s += static_cast<char>('a' + r_.Range(0, 26));
                return s;
            }
            default:
                return std::string(kTexts[r_.Range(0, 11)]);
        }
    }
    template <typename T, typename F>
    NullableList<T> List(int maxCount, F&& make) {
        // One list in ten is null. Of the rest a third are empty and the others hold 1 to maxCount
        // elements: with maxCount 4, Range(1, 5) gives 1 to 4. Null and empty are separate
        // results, because a save file keeps them apart.
        if (r_.Range(0, 10) == 0) return std::nullopt;
        std::vector<T> v;
        const int n = r_.Range(0, 3) == 0 ? 0 : r_.Range(1, maxCount + 1);
        for (int i = 0; i < n; ++i) v.push_back(make());
        return v;
    }

    qm::Random r_;
};

}  // namespace

const std::vector<std::string>& SaveTestStates::FixtureNames() {
    static const std::vector<std::string> names = {"fresh",   "rich",   "capacity",  "nulls",
                                                   "unicode", "floats", "localdate", "large"};
    return names;
}

std::filesystem::path SaveTestStates::FixtureDir() {
    // QM_SOURCE_DIR is set by the build, so the fixtures are found whatever directory the tests
    // start in.
    return std::filesystem::path(QM_SOURCE_DIR) / "tests" / "fixtures" / "save";
}

std::vector<uint8_t> SaveTestStates::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    // istreambuf_iterator copies raw bytes without skipping white space, as binary data needs. An
    // empty file gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::ordered_json SaveTestStates::FixtureExpected(const std::string& name) {
    const auto bytes = ReadFile(FixtureDir() / (name + ".exact.json"));
    return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
}

std::filesystem::path SaveTestStates::TempDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("qm-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

SaveData SaveTestStates::Random(uint64_t seed) { return Maker(seed).State(); }

nlohmann::ordered_json SaveTestStates::Exact(const SaveData& data) {
    // In ordered_json the order of keys counts in a comparison, so two trees are equal only if
    // their fields also come in the same order.
    return nlohmann::ordered_json::parse(SaveDataJson::Write(data, SaveDataJson::Numbers::Exact, -1));
}

}  // namespace qm
