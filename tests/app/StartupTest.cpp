// Start-up against a real loopback backend: where the configuration comes from in every case, what
// ends up cached, the settings request itself and its time limit.

#include "app/AppHarness.h"
#include "data/SaveStore.h"
#include "data/StandaloneSaveHost.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {
using namespace std::chrono_literals;

// Runs the app frame by frame against a backend that answers, stalls or is down, then checks which
// source won, which map is in play and what data.json holds. A playable 2xx document is used and
// cached; a rejected one gives way to the shipped copy and leaves the cache alone; a failed
// request falls back to the cache, then to the shipped copy. Answers, cached files and hooks are
// put in place before the frames run, because start-up uses them at once. The helpers derive
// unusable documents and a saved identity from otherwise good data.
std::string WithoutMember(const std::string& key) {
    auto doc = nlohmann::ordered_json::parse(DocNamed("Broken"));
    doc["game_data"].erase(key);
    return doc.dump();
}

/// A document that parses to true but cannot be played: its first wave has `amount` zombies.
std::string WithFirstWave(const std::string& mapName, long long amount) {
    auto doc = nlohmann::ordered_json::parse(DocNamed(mapName));
    // The nested braces make a list with a single entry, [[0, "z1", amount]], which replaces the
    // first wave and leaves the rest of the document as it was.
    doc["game_data"]["waves_plan"]["1"] = {{0, "z1", amount}};
    return doc.dump();
}

// Must run before the harness is built on the same directory, so that start-up finds the save. A
// failed ASSERT here returns from this helper alone; the calling test goes on.
void WriteSave(const std::filesystem::path& dir, const std::string& userId) {
    SaveData data;
    data.user_id = userId;
    data.appStarts = 3;
    StandaloneSaveHost host;
    ASSERT_TRUE(SaveStore(data, dir / "qm.dat", host).Save());
}

TEST(Startup, NetworkFailureTakesTheCachedCopyElseTheShippedOne) {
    struct Case {
        const char* name;
        std::optional<std::string> cache;
        const char* source;
        const char* map;
    };
    for (const Case& c : {Case{"cache present", DocNamed("Cached"), "cache", "Cached"},
                          Case{"no cache", std::nullopt, "shipped", "Shipped"}}) {
        SCOPED_TRACE(c.name);
        ClosedPort down;
        AppHarness h({.backend = down.BaseUrl(), .network = true});
        if (c.cache) h.WriteData("data.json", *c.cache);
        ASSERT_TRUE(h.RunUntilReady());
        // One request in both cases: a failed download is not retried before falling back.
        EXPECT_EQ(h.http().CountContaining("/settings.php?"), 1u);
        EXPECT_EQ(h.dm().ConfigSource(), c.source);
        EXPECT_EQ(h.MapName(), c.map);
        // With a cache the file stays as it was; without one the shipped copy is written in its
        // place.
        EXPECT_EQ(h.ReadData("data.json"), c.cache ? *c.cache : DocNamed("Shipped"));
        EXPECT_TRUE(h.dm().dataLoaded);
        EXPECT_EQ(h.world().sceneName(), "Game");
        EXPECT_EQ(FakeController::setups, 1);
    }
}

// The body is the named document with its opening {"game_data": cut off by length and put back
// with extra spaces and a line break: the same JSON, but different bytes.
TEST(Startup, AValidDocumentIsUsedAndCachedByteForByte) {
    BackendStub backend;
    // Formatting that a re-serialisation would change: the cache must hold the body as received.
    const std::string body =
        "{ \"game_data\" :\n" + DocNamed("Downloaded").substr(std::string("{\"game_data\":").size());
    backend.Answer(200, body);
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    h.WriteData("data.json", DocNamed("Cached"));
    ASSERT_TRUE(h.RunUntilReady());
    EXPECT_EQ(h.dm().ConfigSource(), "download");
    EXPECT_EQ(h.MapName(), "Downloaded");
    EXPECT_EQ(h.ReadData("data.json"), body);
    // First start: the starting currencies come from the downloaded settings.
    EXPECT_FLOAT_EQ(h.dm().data.money, 150);
    EXPECT_FLOAT_EQ(h.dm().data.gems, 7);
    EXPECT_FALSE(h.dm().overwriteStart);
}

// A good cached copy is present in each case and is still passed over: a rejected document leads
// to the shipped copy, unlike a failed request, which leads to the cache.
TEST(Startup, ARejectedDownloadLogsJsonFailedTakesTheShippedCopyAndKeepsTheCache) {
    struct Case {
        const char* name;
        std::string body;
    };
    // The last two cases edit the text directly. The first "150" becomes 1e300, which fits a
    // double but not a float (about 3.4e38 at most). The 50,000 opening and 50,000 closing
    // brackets balance, so that document is well formed and only its depth is extreme.
    const Case cases[] = {
        {"an HTML page with status 200", "<html><body><h1>Internal Server Error</h1></body></html>"},
        {"no game_data", R"({"settings": {"starting_gold": 5}})"},
        {"no tower_level_upgrades (false after the maps)", WithoutMember("tower_level_upgrades")},
        {"malformed: no map", WithoutMember("map")},
        {"not JSON", "{\"game_data\": ["},
        {"two billion zombies in the first wave", WithFirstWave("Huge", 2'000'000'000)},
        {"a negative zombie count", WithFirstWave("Negative", -3)},
        {"coins beyond the float range",
         std::string(DocNamed("Overflow")).replace(DocNamed("Overflow").find("150"), 3, "1e300")},
        {"50,000 nested arrays", std::string(DocNamed("Deep")).insert(DocNamed("Deep").size() - 2,
                                                                       ", \"x\": " + std::string(50'000, '[') +
                                                                           std::string(50'000, ']'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackendStub backend;
        backend.Answer(200, c.body);
        AppHarness h({.backend = backend.BaseUrl(), .network = true});
        std::vector<std::string> events;
        // Hooked up before the frames run, so an event logged during start-up is caught.
        h.dm().links.logEvent = [&](const std::string& e) { events.push_back(e); };
        h.WriteData("data.json", DocNamed("Cached"));
        ASSERT_TRUE(h.RunUntilReady());
        EXPECT_EQ(h.dm().ConfigSource(), "shipped");
        EXPECT_EQ(h.MapName(), "Shipped");
        // Comparing the whole list also proves that the event is logged once and that no other
        // event comes with it.
        EXPECT_EQ(events, std::vector<std::string>{"json_failed"});
        // Neither the rejected download nor the shipped copy replaces the last good download.
        EXPECT_EQ(h.ReadData("data.json"), DocNamed("Cached"));
        // A second setup would mean that the rejected document had already started a battle before
        // the shipped one took over.
        EXPECT_EQ(FakeController::setups, 1);
        // The wave plan in play is the shipped one, not the hostile one.
        ASSERT_FALSE(h.dm().gm.wavePlan.empty());
        EXPECT_EQ(h.dm().gm.wavePlan[0].waveData.at(0).amount, 3);
    }
}

// The status decides before the body does: a 500 or 404 carrying a perfectly good document still
// counts as a failed request, so the cache is used where there is one, and no json_failed event is
// logged.
TEST(Startup, AnAnswerOtherThan2xxIsAFailedDownloadWhateverItsBody) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* contentType;
        std::optional<std::string> cache;
        const char* source;
    };
    const Case cases[] = {
        {"HTTP 500 with an HTML page", 500, "<html><body>Internal Server Error</body></html>", "text/html",
         DocNamed("Cached"), "cache"},
        {"HTTP 500 whose body is a document", 500, DocNamed("Downloaded"), "application/json", DocNamed("Cached"),
         "cache"},
        {"HTTP 404 whose body is a document", 404, DocNamed("Downloaded"), "application/json", DocNamed("Cached"),
         "cache"},
        {"HTTP 503 without a cache", 503, DocNamed("Downloaded"), "application/json", std::nullopt, "shipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackendStub backend;
        backend.Answer(c.status, c.body, c.contentType);
        AppHarness h({.backend = backend.BaseUrl(), .network = true});
        std::vector<std::string> events;
        h.dm().links.logEvent = [&](const std::string& e) { events.push_back(e); };
        if (c.cache) h.WriteData("data.json", *c.cache);
        ASSERT_TRUE(h.RunUntilReady());
        EXPECT_EQ(h.dm().ConfigSource(), c.source);
        EXPECT_EQ(h.MapName(), c.cache ? "Cached" : "Shipped");
        EXPECT_EQ(h.ReadData("data.json"), c.cache ? *c.cache : DocNamed("Shipped"));
        EXPECT_TRUE(events.empty());  // not a rejected document: nothing was parsed
    }
}

TEST(Startup, AStalledBackendCountsAsANetworkFailureAfterTheTimeLimit) {
    BackendStub backend;
    backend.Stall();
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    // Set before the first frame, because the settings request is sent with the limit in force at
    // that moment.
    h.dm().settingsTimeLimit = 300ms;
    h.WriteData("data.json", DocNamed("Cached"));
    // Read before the run so that the last check can show the client's own timeout was put back or
    // never changed.
    const std::chrono::milliseconds clientDefault = h.services().http->Timeout();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(h.RunUntilReady());
    const auto waited = std::chrono::steady_clock::now() - started;
    // Shows that the request did arrive, so the fallback came from the missing answer and not from
    // a failed connection.
    ASSERT_TRUE(backend.WaitFor("/settings.php", 1));
    // The lower bound leaves 50 ms of slack under the 300 ms limit; the upper one is wide enough
    // for a slow machine yet still rules out the default limit of ten seconds.
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 5s);
    EXPECT_EQ(h.dm().ConfigSource(), "cache");
    EXPECT_EQ(h.MapName(), "Cached");
    ASSERT_EQ(h.http().timeouts.size(), 1u);
    EXPECT_EQ(h.http().timeouts[0], 300ms);
    // The limit belongs to the settings request only.
    EXPECT_EQ(h.services().http->Timeout(), clientDefault);
}

TEST(Startup, ABackendThatAcceptsButNeverAnswersHoldsTheBattleBackAtMostElevenSeconds) {
    BackendStub backend;
    backend.Stall();
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    const auto started = std::chrono::steady_clock::now();
    // Default limits: the driver waits for the answer in flight before each frame, as a real run does.
    ASSERT_TRUE(h.RunUntilReady(2000));
    const auto waited = std::chrono::steady_clock::now() - started;
    // The default limit is ten seconds, so the window is one second either side. No cache was
    // written, which makes the shipped copy the expected source.
    EXPECT_GE(waited, 9s);
    EXPECT_LT(waited, 11s);
    EXPECT_EQ(h.dm().ConfigSource(), "shipped");
}

TEST(Startup, TheTimeLimitHoldsOnTheRealClockEvenWhenTheClientNeverAnswers) {
    SilentHttp silent;
    AppHarness h({.backend = "http://backend.test/", .http = &silent});
    // One frame is enough to send the request, and the start time is read right after it, so the
    // limit is measured from there.
    h.Frame();
    const double started = h.world().time().unscaledTime;
    ASSERT_EQ(silent.urls.size(), 1u);
    EXPECT_EQ(silent.timeouts[0], 10'000ms);
    h.world().time().timeScale = 4;  // the limit is real time, not game time
    // At this speed ten seconds of game time pass in 2.5 real seconds, so a limit kept in game
    // time would have loaded the data long before 9.9 and failed the checks below.
    ASSERT_TRUE(h.RunUntil([&] { return h.world().time().unscaledTime - started >= 9.9; }, 2000));
    EXPECT_FALSE(h.dm().dataLoaded);
    EXPECT_EQ(h.dm().phase(), DataManager::Phase::WaitingForSettings);
    ASSERT_TRUE(h.RunUntil([&] { return h.dm().dataLoaded; }, 20));
    // The small tolerance absorbs rounding in a clock that is summed up frame by frame.
    EXPECT_GE(h.world().time().unscaledTime - started, 10.0 - 1e-6);
    EXPECT_EQ(h.dm().ConfigSource(), "shipped");
}

TEST(Startup, AnOfflineFirstStartWritesTheShippedCopyBeforeParsingIt) {
    AppHarness h({});
    std::optional<size_t> mapsWhenCached;
    // Records how many maps are loaded at the moment data.json is written. Zero means parsing has
    // not filled them yet, and an optional still empty afterwards would mean that the write never
    // happened.
    h.storage().beforeWrite = [&](std::string_view name) {
        if (name == "data.json") mapsWhenCached = h.dm().gm.levelsData.size();
    };
    ASSERT_TRUE(h.RunUntilReady());
    ASSERT_TRUE(mapsWhenCached);
    EXPECT_EQ(*mapsWhenCached, 0u);
    EXPECT_EQ(h.ReadData("data.json"), DocNamed("Shipped"));
    EXPECT_EQ(h.dm().ConfigSource(), "shipped");
    EXPECT_TRUE(h.http().urls.empty());  // offline: no request at all
    EXPECT_EQ(h.world().sceneName(), "Game");
}

TEST(Startup, TheSettingsRequestCarriesTheIdentityAndVersionSafelyEncoded) {
    struct Case {
        const char* name;
        std::optional<std::string> userId;  // none: a first start makes one
        // Left empty for a new identity, whose value is not known beforehand; the id the game made
        // is used instead.
        std::string expectedQueryId;
    };
    for (const Case& c :
         {Case{"a new identity goes out byte for byte", std::nullopt, ""},
          Case{"an edited identity is percent-encoded", "a b&c=d/\xC3\xA9#", "a%20b%26c%3Dd%2F%C3%A9%23"}}) {
        SCOPED_TRACE(c.name);
        // No answer is set here, and the test still expects "download", so the stub's default
        // answer has to be a usable document.
        BackendStub backend;
        TempDir dir;
        // The save goes in before the harness opens the directory; otherwise the game would make
        // an identity of its own.
        if (c.userId) WriteSave(dir.Path(), *c.userId);
        AppHarness h({.backend = backend.BaseUrl(), .network = true}, dir.Path());
        ASSERT_TRUE(h.RunUntilReady());
        const std::string id = *h.dm().data.user_id;
        if (!c.userId) {
            ASSERT_EQ(id.size(), 36u);
        }
        const std::string queryId = c.userId ? c.expectedQueryId : id;
        // The full list is compared, so a second settings request would fail as well as a wrong
        // one. The accented letter is two UTF-8 bytes and becomes two escapes, %C3%A9.
        EXPECT_EQ(
            backend.Targets("/settings.php"),
            std::vector<std::string>{"/settings.php?app=and.qm&user_id=" + queryId + "&ver=" QM_VERSION});
        EXPECT_EQ(h.dm().ConfigSource(), "download");
    }
}

// The game is offline here, so the cache is the first choice. Unlike after a rejected download,
// the bad file is overwritten with the shipped copy, and the next start finds a good one.
TEST(Startup, ABrokenCachedCopyGivesWayToTheShippedOne) {
    for (const std::string& cache : {WithoutMember("map"), std::string(R"({"no": "game_data"})"),
                                     WithFirstWave("Cached", 2'000'000'000), WithFirstWave("Cached", -1)}) {
        SCOPED_TRACE(cache);
        AppHarness h({});
        h.WriteData("data.json", cache);
        ASSERT_TRUE(h.RunUntilReady());
        EXPECT_EQ(h.dm().ConfigSource(), "shipped");
        EXPECT_EQ(h.MapName(), "Shipped");
        EXPECT_EQ(h.ReadData("data.json"), DocNamed("Shipped"));
    }
}

TEST(Startup, AShippedCopyThatCannotBeUsedStopsStartUpWithAMessage) {
    struct Case {
        const char* name;
        std::string shipped;
        const char* message;
    };
    // Each document fails at a different check, told apart by the message: a missing member, no
    // maps at all, and a wave that parses but is too large to play.
    for (const Case& c : {Case{"malformed", WithoutMember("map"), "malformed"},
                          Case{"no maps at all", R"({"other": 1})", "no maps"},
                          Case{"a wave of two billion zombies", WithFirstWave("Shipped", 2'000'000'000),
                               "cannot be played"}}) {
        SCOPED_TRACE(c.name);
        AppHarness h({.shipped = c.shipped});
        // A fixed number of frames, since these starts never become ready and waiting for that
        // would prove nothing about the final state.
        h.Frames(120);
        EXPECT_FALSE(h.app().Ready());
        EXPECT_EQ(h.dm().phase(), DataManager::Phase::Failed);
        EXPECT_NE(h.app().FatalError().find(c.message), std::string::npos) << h.app().FatalError();
        EXPECT_FALSE(h.dm().dataLoaded);
        EXPECT_EQ(h.world().sceneName(), "LoadingScreen");
    }
}

}  // namespace
}  // namespace qm::test
