/*
 * Carries the game from its start to a running battle and keeps the saved state on disk along the
 * way. Start loads the save, then obtains the configuration by download, from the cache or from
 * the shipped copy; ParseDocument judges it, MoveToScene picks the next scene and CallSetup hands
 * over to the battle. The routines run across many frames and agree through shared state:
 * dataLoaded says the configuration is there, gameLoad_ is the latest load of the game scene, and
 * setupDone_ keeps that scene from being set up twice. Saves are queued, and Flush is what reports
 * on the write.
 */
#include "state/DataManager.h"
#include "engine/World.h"

#include "state/PercentEncode.h"
#include "state/SaveTransfer.h"
#include "state/SceneTable.h"
#include "data/ConfigError.h"
#include "data/ConfigPlayability.h"
#include "data/SaveStore.h"
#include "data/SaveRepair.h"
#include "data/SaveStoreHost.h"
#include "data/Localization.h"
#include "data/TextFile.h"
#include "state/TutorialProgress.h"

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/PrintableText.h"
#include "engine/StateDump.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace qm {

// The switch has no default, so a compiler can warn about an enumerator that was forgotten. The
// return after it serves a value outside the enum.
const char* PhaseName(DataManager::Phase phase) {
    switch (phase) {
        case DataManager::Phase::Starting:
            return "starting";
        case DataManager::Phase::WaitingForSettings:
            return "waiting_for_settings";
        case DataManager::Phase::LoadingGameScene:
            return "loading_game_scene";
        case DataManager::Phase::Intro:
            return "intro";
        case DataManager::Phase::Running:
            return "running";
        case DataManager::Phase::Failed:
            return "failed";
    }
    return "starting";
}

/// What loading and resetting the saved state need of the game, answered by the manager.
class DataManager::SaveHost final : public SaveStoreHost {
public:
    explicit SaveHost(DataManager& owner) : dm_(owner) {}

    bool HasSettings() const override { return dm_.gm.settings.has_value(); }
    // Dereferences the optional settings, so HasSettings must have answered true before this or
    // StartGems is called.
    float StartMoney() const override { return dm_.gm.settings->start_money; }
    float StartGems() const override { return dm_.gm.settings->start_gems; }
    void SetOverwriteStart() override { dm_.overwriteStart = true; }
    std::string SystemLanguage() const override {
        return std::string(SystemLanguageName(dm_.services_.system.Language()));
    }
    void SetLocale(const std::string& code) override {
        dm_.locale_ = code;
        // The hook is an optional link; without it the locale is just remembered.
        if (dm_.links.setLocale) dm_.links.setLocale(code);
    }
    // The number passed in is ignored: the manager derives the rate from data.performance itself.
    void SetFrameRate(int) override { dm_.SetFrameRate(); }
    void LoadGameScene() override { dm_.OpenGameScene(); }
    void LogError(const std::string& line) override { qm::LogError(line); }
    bool WriteSave(const std::filesystem::path& file, std::span<const uint8_t> bytes) override {
        Storage& storage = dm_.services_.storage;
        // A test's manager may keep its save elsewhere; that one is written at once.
        if (file != storage.PathOf(Config::savedata_file)) return SaveStoreHost::WriteSave(file, bytes);
        // True here means the bytes were queued, not that they are on the disk. A failed write
        // shows up in the result of Flush, which is why the callers that need certainty combine
        // both.
        storage.WriteLater(Config::savedata_file, std::string(bytes.begin(), bytes.end()));
        return true;
    }

private:
    DataManager& dm_;
};

// Members are initialised in the order of their declaration, not of this list. config copies from
// the parameter before context_ moves it away, and services_ reads the member context_, so the
// declarations have to keep that order.
DataManager::DataManager(Context context)
    : config(context.config),
      context_(std::move(context)),
      services_(*context_.services),
      saveHost_(std::make_unique<SaveHost>(*this)),
      transfer_(std::make_unique<SaveTransfer>(*this)) {}

DataManager::~DataManager() = default;

// The clone gets the same context but none of the loaded state: its save, configuration and phase
// start afresh.
std::unique_ptr<Component> DataManager::Clone() const { return std::make_unique<DataManager>(context_); }

void DataManager::Awake() {
    // A manager that does not get the single slot stops here. Start and OnDestroy repeat the test,
    // so such a duplicate neither loads the save nor registers anything.
    if (!world().ClaimSingleOrLeave(this)) return;
    world().DontDestroyOnLoad(&gameObject());
    if (context_.dump) {
        // The callbacks hold a handle instead of a bare pointer and test it first, so a dump taken
        // after the manager is gone skips it.
        Handle<DataManager> self(this);
        dumpToken_ = context_.dump->Add([self](const World&, nlohmann::ordered_json& state) {
            if (!self) return;
            const DataManager& dm = *self;
            auto& out = state["dataManager"];
            out["phase"] = PhaseName(dm.phase_);
            out["dataLoaded"] = dm.dataLoaded;
            out["configSource"] = dm.configSource_;
            out["offline"] = dm.config.Offline();
            out["curLevel"] =
                dm.curLevel ? nlohmann::ordered_json(dm.curLevel->level) : nlohmann::ordered_json();
            out["levels"] = dm.gm.levelsData.size();
            out["timeTotal"] = dm.data.timeTotal;
            out["appStarts"] = dm.data.appStarts;
            // Tells whether there is an id, without writing the id itself into the dump.
            out["userId"] = dm.data.user_id.has_value() && !dm.data.user_id->empty();
            out["money"] = dm.data.money;
            out["gems"] = dm.data.gems;
            out["language"] = dm.data.language.value_or("");
            out["overwriteStart"] = dm.overwriteStart;
            out["statsSent"] = dm.statsSent_;
            out["saveWrites"] = dm.saveWrites_;
        }, {"dataManager"});
        transferDumpToken_ = context_.dump->Add([self](const World&, nlohmann::ordered_json& state) {
            if (self) state["saveTransfer"] = self->Transfer().Dump();
        }, {"saveTransfer"});
    }
    transfer_->Connect();
}

void DataManager::OnDestroy() {
    // A duplicate must not go past this point, or it would unregister the manager that is in use.
    if (world().Single<DataManager>() != this) return;
    world().UnregisterSingle(this);
    if (context_.dump && dumpToken_) context_.dump->Remove(dumpToken_);
    if (context_.dump && transferDumpToken_) context_.dump->Remove(transferDumpToken_);
    transfer_->Disconnect();
}

// The order matters. Both paths are set before Load, because Store builds on saveGameFile, and the
// save is loaded before DownloadSettings, because the request carries the user id from it.
void DataManager::Start() {
    if (world().Single<DataManager>() != this) return;
    services_.screen.SetKeepAwake(true);
    saveGameFile = services_.storage.PathOf(Config::savedata_file);
    jsonGameData = services_.storage.PathOf(Config::json_file);
    Load();
    DownloadSettings();
    StartRoutine(StatisticsRoutine());
    StartRoutine(AddTime());
}

// --- Saved state ---------------------------------------------------------------------------------

SaveStore& DataManager::Store() {
    // Built on first use and rebuilt when saveGameFile has changed since. A new store starts
    // without the findings of the old one, such as an unreadable file, so SaveNotices speaks about
    // the current file.
    if (!store_ || store_->File() != saveGameFile) store_ = std::make_unique<SaveStore>(data, saveGameFile, *saveHost_);
    return *store_;
}

bool DataManager::Save() {
    if (saveHoldDepth_ > 0) return true;  // SaveAfter writes when the changes are done
    const bool handedOver = Store().Save();
    // Counts the saves handed over, not confirmed writes; those held back by SaveAfter are left
    // out.
    if (handedOver) ++saveWrites_;
    return handedOver;
}

bool DataManager::Flush() {
    return services_.storage.Flush(Config::savedata_file, kFlushLimit);
}

// Bundles the saves made inside `changes` into one write. The depth is a counter so that calls may
// nest: an inner call takes it from 1 to 2 and back to 1, its own Save returns early, and the
// outer call writes once the depth is 0. The inner result therefore does not prove that its
// changes were written.
bool DataManager::SaveAfter(const std::function<void()>& changes) {
    ++saveHoldDepth_;
    try {
        changes();
    } catch (...) {
        // Without this step an exception would leave the depth above 0, and later saves would
        // report success while writing nothing. Nothing is saved on this path.
        --saveHoldDepth_;
        throw;
    }
    --saveHoldDepth_;
    const bool handedOver = Save();
    // Flush stands first so that it runs even when the hand-over failed; swapped, the && would
    // skip it.
    return Flush() && handedOver;
}

void DataManager::Load() {
    Store().Load();
    // Comes after the load, which would otherwise replace the marks with those of the file.
    if (context_.tutorialDone) TutorialProgress::MarkAllDone(data);
    loaded_ = true;
}

void DataManager::Reset() { Store().Reset(); }

bool DataManager::SaveAndFlush() {
    // Before the saved state is loaded there is nothing of the player's to keep, and saving the
    // default state would overwrite the real file.
    if (!loaded_) return false;
    const GameSceneLink* link = GameLink();
    bool handedOver = true;
    if (link && link->SaveCurrentLevel) {
        // With a battle running, the scene does the saving through its link, so that the current
        // level is included.
        link->SaveCurrentLevel();
    } else {
        // Without a battle, the identity, app starts and play time are still worth keeping.
        handedOver = Save();
    }
    // A blocked save makes the result false even if the flush had nothing to complain about.
    return Flush() && handedOver && !Store().SavingBlocked();
}

void DataManager::ReloadSave() {
    // A fresh store: what the last start found wrong with the old file is no longer true.
    store_.reset();
    // The order is fixed: the scene opened next is set up from the data loaded here.
    Load();
    OpenGameScene();
}

bool DataManager::SavingBlocked() { return Store().SavingBlocked(); }

void DataManager::FixDataAfterLoad() { Store().FixDataAfterLoad(); }

std::vector<std::string> DataManager::SaveNotices() const {
    std::vector<std::string> notices;
    // Without a store no file has been looked at yet, so there is nothing to tell. The first three
    // cases exclude one another, the most specific first, while the unwritable folder is a
    // separate finding; at most two notices come back.
    if (!store_) return notices;
    const std::string name = std::filesystem::path(saveGameFile).filename().string();
    if (store_->ReadNotPermitted()) {
        notices.push_back(TrFormat("Your save file {0} may not be read (permission denied). It is left as it is, "
                                   "and this session will not be saved.",
                                   {name}));
    } else if (!store_->KeptUnreadable().empty()) {
        notices.push_back(TrFormat("Your save file could not be read, so a new game has begun. The old file is "
                                   "kept as {0}.",
                                   {store_->KeptUnreadable().filename().string()}));
    } else if (store_->SavingBlocked()) {
        notices.push_back(TrFormat(
            "Your save file {0} could not be read and is left as it is. This session will not be saved.", {name}));
    }
    if (store_->DirectoryUnwritable()) {
        notices.push_back(TrFormat("The data folder {0} cannot be written. This session will not be saved.",
                                   {services_.storage.DataDirectory()}));
    }
    return notices;
}

void DataManager::SetFrameRate() {
    // Any value other than 60 selects the platform's default rate.
    services_.screen.SetTargetFrameRate(data.performance == 60 ? 60 : Screen::kPlatformDefault);
}

// Claimable once the stored date is reached, or when it lies more than one whole period ahead, as
// can happen after the clock was set back. With a date half a period away the answer is no; with
// one three periods away it is yes, so a wrong clock cannot lock the reward for long. The period
// is in seconds and is converted to ticks for the comparison.
bool DataManager::CanClaimDaily() const {
    const int64_t now = services_.clock.LocalTicks();
    const int64_t next = data.dailyDate.Ticks();
    return now >= next || next - now > kDailyPeriodSeconds * WallClock::kTicksPerSecond;
}

// --- Configuration ------------------------------------------------------------------------------

std::string DataManager::SettingsUrl() const {
    // Relies on the base URL ending in "/", which Config::Resolve sees to. A missing user id is
    // sent as an empty value.
    return config.backend_url + std::string(Config::endpoint_settings) +
           "?app=" + PercentEncode(Config::android_game_id) +
           "&user_id=" + PercentEncode(data.user_id.value_or("")) +
           "&ver=" + PercentEncode(services_.system.AppVersion());
}

void DataManager::DownloadSettings() {
    if (config.Offline()) {
        LogInfo("settings: no backend URL; using the stored configuration");
        // Runs to its end within this call, so offline the next scene is chosen, or the failure
        // recorded, before Start goes on to its other routines.
        LoadLocalJSON(false);
        return;
    }
    StartRoutine(WaitForSettings(SettingsUrl(), true));
}

// The URI is taken by value because the routine outlives the call: a reference could dangle after
// the first wait. The answer is shared with the callback for the same reason, as either of them
// may finish first.
Routine DataManager::WaitForSettings(std::string uri, bool parseData) {
    struct Reply {
        bool done = false;
        HttpResult result;
    };
    phase_ = Phase::WaitingForSettings;
    requestStartedAt_ = time().unscaledTime;
    auto reply = std::make_shared<Reply>();
    HttpClient& http = services_.http;
    // The overall limit travels with the request (wall clock), and the real clock below backs it up
    // for a client that does not keep it.
    const std::chrono::milliseconds previous = http.Timeout();
    // The shorter limit wins: a client set to 5 s keeps it under a limit of 10 s, while one set to
    // 0 gets the 10 s. The client is shared, so its former value is put back as soon as the
    // request is issued.
    http.SetTimeout(previous.count() > 0 ? std::min(previous, settingsTimeLimit) : settingsTimeLimit);
    http.Get(uri, [reply](const HttpResult& result) {
        reply->result = result;
        reply->done = true;
    });
    http.SetTimeout(previous);

    const double limitSeconds = std::chrono::duration<double>(settingsTimeLimit).count();
    while (!reply->done) {
        // Unscaled time keeps the limit independent of the game's speed, even if that is set to
        // zero.
        if (time().unscaledTime - requestStartedAt_ >= limitSeconds) {
            // Shaped as a network error, so a timeout takes the same way to the stored
            // configuration as a failed connection.
            reply->result = HttpResult{true, 0, {}, "no answer within the time limit"};
            break;
        }
        co_await NextFrame();
    }
    const HttpResult result = std::move(reply->result);
    reply.reset();  // a late answer finds nobody waiting

    if (result.networkError) {
        LogWarning("settings: " + PrintableText(uri) + ": " + PrintableText(result.error) +
                   "; using the stored configuration");
        if (parseData) LoadLocalJSON(false);
        co_return;
    }
    // An error page, a redirect loop's end or a server's maintenance answer is no document, even
    // when its body looks like one.
    if (result.status < 200 || result.status > 299) {
        LogWarning("settings: " + PrintableText(uri) + ": HTTP " + std::to_string(result.status) +
                   "; using the stored configuration");
        if (parseData) LoadLocalJSON(false);
        co_return;
    }
    if (!parseData) co_return;
    if (ParseDocument(result.body, "downloaded") == Verdict::Accepted) {
        // Written after the document was accepted, so a bad download does not replace a good
        // cache. If the write fails, the game still goes on with the configuration already in
        // memory.
        if (!services_.storage.WriteText(Config::json_file, result.body))
            LogWarning("settings: the downloaded configuration could not be cached in " + jsonGameData);
        configSource_ = "download";
        MoveToScene();
        co_return;
    }
    LogWarning("settings: the downloaded configuration was not taken; using the shipped copy");
    if (links.logEvent) links.logEvent("json_failed");
    // Forces the shipped copy and skips the cache, unlike the two failures above, where no
    // document arrived and the cache may still serve.
    LoadLocalJSON(true);
}

// A document given in the context takes precedence over the one in the resources.
std::optional<std::string> DataManager::ShippedDocument() const {
    if (context_.shippedDocument) return context_.shippedDocument;
    return services_.resources.ReadText("data");
}

// Parses straight into gm and sorts the outcome. Too large or a ConfigError is Malformed, a
// refusal by the parser is Rejected, and a document that parses but fails the playability check is
// Unplayable. That check reads gm, so by then the document has already been taken in; after such a
// verdict the callers have to load another one or fail.
DataManager::Verdict DataManager::ParseDocument(const std::string& text, const std::string& source) {
    // The cache is read under the same cap, so a document above it could never be read back.
    if (text.size() > file_cap::kConfiguration) {
        qm::LogError("settings: the " + source + " configuration holds " + std::to_string(text.size()) +
                     " bytes, more than the " + std::to_string(file_cap::kConfiguration) + " it may have");
        return Verdict::Malformed;
    }
    try {
        std::string reason;
        if (!gm.ParseData(text, *this, &reason)) {
            LogWarning("settings: the " + source + " configuration was rejected: " + PrintableText(reason));
            return Verdict::Rejected;
        }
    } catch (const ConfigError& e) {
        qm::LogError("settings: the " + source + " configuration is malformed at " + PrintableText(e.what()));
        return Verdict::Malformed;
    }
    const std::vector<std::string> problems = ConfigPlayability::Problems(gm);
    if (problems.empty()) return Verdict::Accepted;
    std::string lines;
    for (const std::string& p : problems) lines += (lines.empty() ? "" : " | ") + PrintableText(p);
    qm::LogError("settings: the " + source + " configuration cannot be played: " + lines);
    return Verdict::Unplayable;
}

// Tries the cache, then the shipped copy, and ends in either MoveToScene or Fail. An unusable
// cache leads to one call of itself with the flag set; there the source is "shipped", so a second
// failure ends in Fail instead of going round again.
void DataManager::LoadLocalJSON(bool forceFromResources) {
    std::optional<std::string> text;
    std::string source;
    const bool cached = services_.storage.Exists(Config::json_file);
    if (!forceFromResources) {
        // Logs a cache that is too large or no regular file (a FIFO, a device): the shipped copy
        // then takes its place.
        text = services_.storage.ReadText(Config::json_file, file_cap::kConfiguration);
        source = "cache";
        // The file exists but could not be read. The member remembers that, so the shipped copy
        // may overwrite it below.
        if (cached && !text) cacheUnusable_ = true;
    }
    if (!text) {
        text = ShippedDocument();
        if (!text) {
            Fail("the shipped configuration document \"data\" is missing");
            return;
        }
        source = "shipped";
        // The cache holds only accepted downloads: the shipped copy takes its place only when there
        // is none, or when it proved unusable.
        if ((!cached || cacheUnusable_) && !services_.storage.WriteText(Config::json_file, *text))
            LogWarning("settings: the shipped configuration could not be cached in " + jsonGameData);
    }
    const Verdict verdict = ParseDocument(*text, source == "cache" ? "cached" : "shipped");
    // A stored copy that the parser merely rejects still leads into the game; one that leaves nothing
    // to play (malformed, unplayable, or no maps at all) gives way to the shipped copy, and when that
    // is the one failing there is nothing left to start with.
    const bool usable = verdict == Verdict::Accepted || (verdict == Verdict::Rejected && !gm.levelsData.empty());
    if (!usable) {
        if (source == "cache") {
            LogWarning("settings: the cached configuration " + jsonGameData + " cannot be used; using the shipped copy");
            // Set before the nested call, which reads it to decide whether the shipped copy may
            // replace the cached file.
            cacheUnusable_ = true;
            LoadLocalJSON(true);
            return;
        }
        Fail(verdict == Verdict::Malformed    ? "the shipped configuration document is malformed (see the line above)"
             : verdict == Verdict::Unplayable ? "the shipped configuration document cannot be played (see the line above)"
                                              : "the shipped configuration document has no maps");
        return;
    }
    configSource_ = source;
    MoveToScene();
}

// Records the failure without throwing, so the caller has to return by itself.
void DataManager::Fail(const std::string& why) {
    phase_ = Phase::Failed;
    fatalError_ = "cannot start: " + why;
    qm::LogError(fatalError_);
}

// --- Scene flow ---------------------------------------------------------------------------------

bool DataManager::ShowIntro() const { return context_.introAllowed && data.appStarts == 1; }

// Each source of a usable configuration ends here. From the loading scene the way leads to the
// intro or to the game scene. If a reset has already opened the game scene, just the setup is
// missing and is done at once. In another scene nothing but dataLoaded changes.
void DataManager::MoveToScene() {
    dataLoaded = true;
    // A load of the game scene already under way (a reset of the save file) sets it up when done.
    if (gameLoad_ && !gameLoad_->done) return;
    const std::string& scene = world().sceneName();
    if (scene == kLoadingScene) {
        if (ShowIntro()) {
            // Set before the scene has changed, which is why StartupComplete checks the scene's
            // name as well.
            phase_ = Phase::Intro;
            Flush();
            world().LoadScene(kIntroScene, context_.scenes ? context_.scenes->Builder(kIntroScene) : nullptr);
        } else {
            StartRoutine(LoadGameScene());
        }
    } else if (scene == kGameScene && !setupDone_) {
        CallSetup();
    }
}

// Loads over several frames after a pause of one second. The load is kept in gameLoad_ because
// LoadingProgress reads it for the bar and other calls test it to avoid starting a second load.
// setupDone_ is cleared first, since the new scene has not been set up yet.
Routine DataManager::LoadGameScene() {
    phase_ = Phase::LoadingGameScene;
    co_await WaitSeconds(1.0f);
    setupDone_ = false;
    Flush();
    gameLoad_ = world().LoadSceneAsync(
        kGameScene, context_.scenes ? context_.scenes->Builder(kGameScene) : nullptr, kSceneLoadFrames);
    while (!gameLoad_->done) co_await NextFrame();
    CallSetup();
}

void DataManager::OpenGameScene() {
    // A call during a load is dropped, as the scene on its way is set up when it finishes anyway.
    if (gameLoad_ && !gameLoad_->done) return;
    phase_ = Phase::LoadingGameScene;
    setupDone_ = false;
    Flush();  // the restarted battle or the reset state starts from what is on the disk
    gameLoad_ = world().LoadSceneAsync(kGameScene,
                                       context_.scenes ? context_.scenes->Builder(kGameScene) : nullptr, 1);
    StartRoutine(FinishGameScene(gameLoad_));
}

// Setup waits for both the scene and the configuration, whichever comes last. If the scene is
// first, dataLoaded is still false and MoveToScene does the setup later; if the configuration is
// first, it happens here. Comparing with gameLoad_ stops a routine whose load has since been
// replaced by a newer one.
Routine DataManager::FinishGameScene(std::shared_ptr<const World::AsyncLoad> load) {
    while (!load->done) co_await NextFrame();
    // MoveToScene may have set it up already, in the frame the configuration arrived.
    if (dataLoaded && !setupDone_ && load == gameLoad_) CallSetup();
}

void DataManager::CallSetup() {
    // The configuration is known now, so the saved wave can be checked against it.
    SaveRepair::Repair(data, gm, [](const std::string& line) { qm::LogWarning(line); });
    // Comes after the repair, so the battle starts from the corrected data. Both the link and its
    // hook may be missing; the phase becomes Running all the same.
    if (const GameSceneLink* link = GameLink(); link && link->Setup) link->Setup();
    setupDone_ = true;
    phase_ = Phase::Running;
}

bool DataManager::StartupComplete() const {
    // Complete once the player sees the restored base, not the scene between its load and that.
    const GameSceneLink* link = GameLink();
    // Without a link or a hook to ask, the base counts as shown, so that startup can still
    // complete.
    const bool shown = !link || !link->baseShown || link->baseShown();
    return (setupDone_ && shown) || (phase_ == Phase::Intro && world().sceneName() == kIntroScene);
}

float DataManager::LoadingProgress() const {
    switch (phase_) {
        case Phase::Starting:
            return 0.0f;
        case Phase::WaitingForSettings: {
            // Eases towards 0.7 so that a slow answer still shows movement.
            const double waited = std::max(0.0, time().unscaledTime - requestStartedAt_);
            // After 0 s this gives 0.1, after 3 s about 0.48 (0.1 + 0.6 * 0.632), and it
            // approaches 0.7 without passing it. The next phase begins at 0.8, so the bar does not
            // step back there.
            return 0.1f + 0.6f * static_cast<float>(1.0 - std::exp(-waited / 3.0));
        }
        case Phase::LoadingGameScene:
            return 0.8f + 0.2f * (gameLoad_ ? gameLoad_->progress() : 0.0f);
        case Phase::Intro:
        case Phase::Running:
            return 1.0f;
        case Phase::Failed:
            return 0.0f;
    }
    return 0.0f;
}

// --- Play time and statistics -------------------------------------------------------------------

Routine DataManager::AddTime() {
    for (;;) {
        // Real seconds, so play time does not depend on the game's speed.
        co_await WaitRealSeconds(1.0f);
        data.timeTotal += 1;
    }
}

Routine DataManager::StatisticsRoutine() {
    for (;;) {
        // Waits before it sends, so the first report goes out a minute after Start.
        co_await WaitRealSeconds(60.0f);
        SendStats("&type=invoke");
    }
}

// Wave and ammunition stay 0 unless a battle is loaded, so the address can be built in any phase.
// `extra` is appended as it is and must start with "&" and be encoded already.
std::string DataManager::StatsUrl(const std::string& extra) const {
    long long wave = 0;
    long long maxAmmo = 0;
    if (const GameSceneLink* link = GameLink(); link && link->gameLoaded && link->gameLoaded()) {
        if (link->wave) wave = link->wave();
        if (link->maxBullets) {
            const float m = link->maxBullets();
            // 2.5 becomes 2 and 3.5 becomes 4. An infinite value or NaN has no integer to round to
            // and is sent as 0.
            maxAmmo = std::isfinite(m) ? std::llrint(m) : 0;  // to nearest, halves to even
        }
    }
    const float total = data.timeTotal;
    // Drops the fraction, so 125.9 is sent as 125; the test keeps NaN and infinity away from the
    // cast.
    const long long duration = std::isfinite(total) ? static_cast<long long>(std::trunc(total)) : 0;
    return config.backend_url + std::string(Config::endpoint_stats) +
           "?app=" + PercentEncode(Config::android_game_id) +
           "&user_id=" + PercentEncode(data.user_id.value_or("")) +
           "&ver=" + PercentEncode(services_.system.AppVersion()) + "&duration=" + std::to_string(duration) +
           "&level=" + std::to_string(wave) + "&rated=" + (data.rateClicked ? "True" : "False") +
           "&max_ammo=" + std::to_string(maxAmmo) + extra;
}

void DataManager::SendStats(const std::string& extra) {
    if (config.Offline()) return;
    const std::string url = StatsUrl(extra);
    // Counts the requests made, whether or not an answer follows; offline calls have returned
    // before this.
    ++statsSent_;
    // The callback may run after this method has returned, so it owns a copy of the address. A
    // failure is logged and not tried again.
    services_.http.Get(url, [url](const HttpResult& result) {
        if (result.networkError) LogInfo("stats: " + url + ": " + result.error);
    });
}

void DataManager::OnApplicationPause(bool paused) {
    // Acts on going into the background; coming back needs nothing.
    if (paused) SaveAndReport();
}

void DataManager::OnApplicationQuit() { SaveAndReport(); }

void DataManager::SaveAndReport() {
    if (!loaded_) return;
    // The app may be killed once it is in the background or told to quit.
    SaveAndFlush();
    // Sent after the save, so the player's progress does not wait for a request.
    SendStats("&type=quit");
}

}  // namespace qm
