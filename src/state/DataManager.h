#pragma once
// The one object that lives for the whole run: it boots the app (saved state, configuration
// download with its fallbacks, the move to the game scene), counts play time, reports usage
// statistics and saves the battle when the app goes to the background or quits. Every other object
// reaches the configuration and the saved state through world().Single<DataManager>().
//
// Start-up, from Start: keep the screen awake, build the two file paths, Load the saved state,
// DownloadSettings, then the play-time and statistics routines. The configuration request has an
// overall time limit (settingsTimeLimit) after which it counts as a network failure, so a stalled
// backend cannot hold the player on the loading screen; an answer with a status other than 2xx is a
// failed download too, whatever its body. A document that the parser stops on, or that cannot be
// played (ConfigPlayability), is logged and replaced by the shipped copy; it is never cached, and the
// shipped copy never replaces a cached download that was accepted. When the shipped copy cannot be
// used either, start-up ends in FatalError() instead of hanging.

#include "state/Config.h"
#include "state/GameSceneLink.h"
#include "state/ServiceLinks.h"
#include "data/ConfigParseHost.h"
#include "data/GameMaster.h"
#include "data/SaveData.h"

#include "engine/Component.h"
#include "engine/Services.h"
#include "engine/World.h"

#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class AnalyticsLog;
class SaveStore;
class SaveTransfer;
class SceneTable;
class SocialLog;
class StateDump;

class DataManager final : public Component, private ConfigParseHost {
public:
    static constexpr const char* kLoadingScene = "LoadingScreen";
    static constexpr const char* kIntroScene = "Intro";
    static constexpr const char* kGameScene = "Game";
    static constexpr std::chrono::milliseconds kSettingsTimeLimit{10'000};
    /// Frames over which the game scene loads in the background, so the progress bar moves.
    static constexpr int kSceneLoadFrames = 10;

    /// What the manager needs of the app around it; the pointers must outlive the manager.
    struct Context {
        Services* services = nullptr;
        const SceneTable* scenes = nullptr;
        StateDump* dump = nullptr;
        Config config;
        /// Whether a first start may show the intro (a headless run only with --intro).
        bool introAllowed = true;
        /// The loaded saved state has every tutorial step finished (qm --tutorial-done).
        bool tutorialDone = false;
        /// Replaces the shipped resource "data" (qm --config FILE).
        std::optional<std::string> shippedDocument;
        /// The analytics service and the social log the analytics manager reports to.
        AnalyticsLog* analytics = nullptr;
        SocialLog* social = nullptr;
        /// Seed of the ad controller's own random source.
        uint64_t adSeed = 0;
    };

    enum class Phase { Starting, WaitingForSettings, LoadingGameScene, Intro, Running, Failed };

    explicit DataManager(Context context);
    DataManager(const DataManager&) = delete;
    ~DataManager() override;
    /// A fresh manager with the same context; as a second instance it removes itself.
    std::unique_ptr<Component> Clone() const override;

    GameMaster gm;
    SaveData data;
    bool restarting = false;
    /// The map being played. Held by value: a later parse rebuilds the map list.
    std::optional<Level> curLevel;
    std::string saveGameFile;
    std::string jsonGameData;
    bool dataLoaded = false;
    bool overwriteStart = false;

    Config config;
    std::chrono::milliseconds settingsTimeLimit = kSettingsTimeLimit;
    ServiceLinks links;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The game controller registers itself here when it wakes.
    void SetGameSceneLink(GameSceneLink link) { gameLink_ = std::move(link); }
    const GameSceneLink* GameLink() const { return gameLink_.Alive() ? &gameLink_ : nullptr; }

    void DownloadSettings();
    Routine WaitForSettings(std::string uri, bool parseData);
    void LoadLocalJSON(bool forceFromResources);
    void MoveToScene();
    Routine LoadGameScene();
    /// Loads the game scene now (after a reset of the save file, or at the end of the intro); it is set
    /// up once loaded if the configuration is there, else by MoveToScene when it arrives.
    void OpenGameScene();
    Routine AddTime();
    Routine StatisticsRoutine();
    void SendStats(const std::string& extra);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    void SetFrameRate();
    /// The daily reward is due: the local clock is at or past dailyDate. A claim sets the date at
    /// most kDailyPeriodSeconds ahead, so a date further ahead (the clock was set back after a claim)
    /// is due too instead of locking the calendar until the clock catches up.
    bool CanClaimDaily() const;
    static constexpr int64_t kDailyPeriodSeconds = 86'399;

    /// Hands a snapshot of the state to the storage, which writes it to the disk off the main thread
    /// (only the latest of those waiting). False when this run does not save (see SaveStore).
    bool Save();
    /// Waits until the last snapshot handed over is on the disk, at most kFlushLimit: before the game
    /// goes on where a crash must not lose it (a purchase's credit, a daily claim, the quit, a scene
    /// change). False, with a logged line, when it timed out or the write failed.
    bool Flush();
    static constexpr std::chrono::milliseconds kFlushLimit{5'000};
    /// Runs `changes` with every save inside held back, then saves once and flushes: a purchase's
    /// coins, gems and record reach the file together or not at all, and are on the disk when it
    /// returns true.
    bool SaveAfter(const std::function<void()>& changes);
    void Load();
    /// The battle and the rest of the state saved and flushed to the disk (as when the app goes to the
    /// background); false when they did not reach it.
    bool SaveAndFlush();
    /// Reads the save file again, as at a start, and loads the game scene into it (a save imported).
    void ReloadSave();
    /// Whether this run must not write the save file (see SaveStore::SavingBlocked).
    bool SavingBlocked();
    /// Export and import of the save file through the front end's file transfer.
    SaveTransfer& Transfer() { return *transfer_; }
    const SaveTransfer& Transfer() const { return *transfer_; }
    void Reset();
    void FixDataAfterLoad();

    std::string SettingsUrl() const;
    std::string StatsUrl(const std::string& extra) const;

    // Start-up state, for the driver, the loading screen and the state dump.
    Phase phase() const { return phase_; }
    /// The game scene is set up, or the intro waits for the player.
    bool StartupComplete() const;
    /// Why start-up cannot go on; empty while it can.
    const std::string& FatalError() const { return fatalError_; }
    /// 0 to 1 over the configuration phase and the load of the game scene.
    float LoadingProgress() const;
    /// Where the configuration came from: "download", "cache" or "shipped"; empty before.
    const std::string& ConfigSource() const { return configSource_; }
    int StatsSent() const { return statsSent_; }
    /// The platform services start-up was given, for the managers and panels that use them (shipped
    /// pictures, the store page of the rating prompt, the in-app store).
    Services& services() { return services_; }
    const Services& services() const { return services_; }
    /// What the player must be told about the save file at start (a file set aside, one that may
    /// not be read, a data directory that cannot be written), in the player's language; empty when
    /// all is well.
    std::vector<std::string> SaveNotices() const;

private:
    class SaveHost;

    // ConfigParseHost
    SaveData& Data() override { return data; }
    bool& OverwriteStart() override { return overwriteStart; }
    std::optional<Level>& CurLevel() override { return curLevel; }

    /// How the parse of one document went.
    enum class Verdict {
        Accepted,    // the parse returned true and the configuration can be played
        Rejected,    // the parse returned false
        Malformed,   // the parser stopped on an error
        Unplayable,  // the parse returned true, but ConfigPlayability found problems
    };
    /// Parses `text` and logs what went wrong, naming `source`.
    Verdict ParseDocument(const std::string& text, const std::string& source);
    std::optional<std::string> ShippedDocument() const;
    void Fail(const std::string& why);
    bool ShowIntro() const;
    void CallSetup();
    Routine FinishGameScene(std::shared_ptr<const World::AsyncLoad> load);
    void SaveAndReport();
    /// The store of saveGameFile, kept for the run: it remembers what Load found.
    SaveStore& Store();

    Context context_;
    Services services_;
    std::unique_ptr<SaveHost> saveHost_;
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<SaveTransfer> transfer_;
    GameSceneLink gameLink_;
    Phase phase_ = Phase::Starting;
    bool loaded_ = false;
    bool setupDone_ = false;
    double requestStartedAt_ = 0;
    std::shared_ptr<const World::AsyncLoad> gameLoad_;
    std::string fatalError_;
    std::string configSource_;
    /// The cached copy was read this run and could not be used, so the shipped one may replace it.
    bool cacheUnusable_ = false;
    std::string locale_;
    int statsSent_ = 0;
    int saveWrites_ = 0;  // snapshots handed to the storage in this run, for the dump
    int dumpToken_ = 0;
    int transferDumpToken_ = 0;
    int saveHoldDepth_ = 0;
};

const char* PhaseName(DataManager::Phase phase);

}  // namespace qm
