// The development backend's database: what the game sends is stored as data, and `qm-tool stats`
// answers the designer's questions over a small fixture of players.

#include "app/ServeBackend.h"
#include "app/StatsDatabase.h"
#include "app/StatsTool.h"
#include "platform/TempDir.h"
#include "services/AnalyticsPoster.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace qm {
namespace {

// The user goes into the JSON unescaped, so callers must pass text without double quotes or
// backslashes. Single quotes, as in the SQL fragment used below, are fine.
std::string Login(const std::string& user) {
    return R"({"time":"2025-01-01T00:00:00.000Z","user":"User: )" + user +
           R"(","screen":"","event":"login","parameter":null,"value":null})";
}

/// Three players: A stops at wave 4 after 300 s, B at wave 9 after 1200 s (an ad, two purchases),
/// C at wave 4 after 100 s; four sessions.
StatsDatabase Fixture(const std::filesystem::path& path) {
    std::string error;
    std::optional<StatsDatabase> db = StatsDatabase::Open(path.string(), error);
    // A helper that returns a value cannot use the ASSERT macros, so failures are thrown and gtest
    // reports them as a failed test.
    if (!db) throw std::runtime_error(error);
    // Durations rise from row to row for each player, so a player's last row is also the longest.
    // The final levels are 4, 9 and 4, which gives two stops at wave 4 and one at wave 9.
    const std::vector<std::map<std::string, std::string>> requests = {
        {{"user_id", "A"}, {"type", "start"}, {"level", "3"}, {"duration", "200"}, {"ver", "1"}},
        {{"user_id", "A"}, {"type", "quit"}, {"level", "4"}, {"duration", "300"}, {"ver", "1"}},
        {{"user_id", "B"}, {"type", "watched_ad"}, {"level", "6"}, {"duration", "700"}, {"ver", "1"}},
        {{"user_id", "B"}, {"type", "iap_gems_1"}, {"level", "7"}, {"duration", "800"}, {"ver", "1"}},
        {{"user_id", "B"}, {"type", "iap_coins_2"}, {"level", "9"}, {"duration", "1200"}, {"ver", "1"}},
        {{"user_id", "C"}, {"type", "invoke"}, {"level", "4"}, {"duration", "100"}, {"ver", "1"}},
    };
    for (const auto& r : requests)
        if (!db->AddStatsRequest(r, error)) throw std::runtime_error(error);
    // A logs in twice, which makes four sessions out of three players.
    for (const char* user : {"A", "A", "B", "C"})
        if (!db->AddAnalyticsLine(Login(user), error)) throw std::runtime_error(error);
    return std::move(*db);
}

TEST(StatsTool, SummarisesTheFixturePlayers) {
    TempDir dir;
    const std::filesystem::path path = dir.Path() / "backend.sqlite";
    // The database that Fixture returns is a temporary and is destroyed at the end of this
    // statement, before the tool opens the same file.
    const StatsDatabase::Summary s = Fixture(path).Summarise();
    EXPECT_EQ(s.players, 3);
    EXPECT_EQ(s.sessions, 4);
    // Play times per player are 300, 1200 and 100; sorted, the middle one is 300.
    EXPECT_DOUBLE_EQ(s.medianPlayTime, 300);
    EXPECT_EQ(s.stopWaves, (std::map<long long, long long>{{4, 2}, {9, 1}}));
    EXPECT_EQ(s.adsWatched, 1);
    EXPECT_EQ(s.purchases, 2);

    std::ostringstream out, err;
    const std::filesystem::path page = dir.Path() / "stats.html";
    ASSERT_EQ(RunStatsTool({path.string(), "--html", page.string()}, out, err), 0) << err.str();
    // The newline in the searched text matters: without it, "players: 3" would also match a count
    // of 30.
    EXPECT_NE(out.str().find("players: 3\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("median play time: 300 s\n"), std::string::npos) << out.str();
    // The wave and its number of players are separated by tabs: two players stopped at wave 4.
    EXPECT_NE(out.str().find("  4\t2\t"), std::string::npos) << out.str();
    std::ifstream html(page);
    std::stringstream text;
    text << html.rdbuf();
    EXPECT_NE(text.str().find("<td>9</td><td>1</td>"), std::string::npos);

    EXPECT_EQ(RunStatsTool({(dir.Path() / "missing.sqlite").string()}, out, err), 1);
    // SQLite can create a file that it is asked to open, so a mistyped path must be shown to leave
    // nothing behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing.sqlite"));
    EXPECT_EQ(RunStatsTool({}, out, err), 2);
}

TEST(StatsTool, ReadsWhileTheBackendHoldsTheWriteLock) {
    TempDir dir;
    const std::filesystem::path path = dir.Path() / "backend.sqlite";
    // The result is dropped at once; the call is made only to fill the file before the writer
    // starts.
    Fixture(path);
    // The backend's side: write transactions back to back, each holding the file for a while.
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The writer waits up to 2 s for a lock held by a reader, so the tool's own reads do not
        // make it give up at once.
        sqlite3_busy_timeout(db, 2000);
        while (!stop) {
            // The exclusive transaction stays open through the sleep that follows. Its row has a
            // NULL user, which must not count as a player, so "players: 3" stays the right answer
            // however many rows are added.
            sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO stats (user) VALUES (NULL);", nullptr, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        sqlite3_close(db);
    });
    int failures = 0;
    std::string firstError;
    for (int run = 0; run < 15; ++run) {
        // Spread over the writer's cycle, so that most runs meet a held lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
        std::ostringstream out, err;
        const int code = RunStatsTool({path.string()}, out, err);
        if (code != 0 || out.str().find("players: 3\n") == std::string::npos) {
            // Only the first failure's output is kept; the loop goes on, so the final check
            // reports how many of the 15 runs failed.
            if (failures++ == 0) firstError = err.str() + out.str();
        }
    }
    // The flag has to be set before the join, or the writer would loop forever. The writer looks
    // at it between cycles, so its last transaction is committed before the connection closes.
    stop = true;
    writer.join();
    EXPECT_EQ(failures, 0) << firstError;
    // A summary never writes: not even the tables are created in a file without them.
    const std::filesystem::path bare = dir.Path() / "bare.sqlite";
    // The temporary stream creates a file of zero bytes, which SQLite accepts as an empty
    // database. A size still at 0 after the run shows that nothing was written.
    std::ofstream{bare};
    std::ostringstream out, err;
    EXPECT_EQ(RunStatsTool({bare.string()}, out, err), 0) << err.str();
    EXPECT_EQ(std::filesystem::file_size(bare), 0u);
}

TEST(StatsTool, AnEmptyDatabaseHasNoPlayers) {
    TempDir dir;
    std::string error;
    auto db = StatsDatabase::Open((dir.Path() / "empty.sqlite").string(), error);
    ASSERT_TRUE(db) << error;
    const StatsDatabase::Summary s = db->Summarise();
    EXPECT_EQ(s.players, 0);
    // With no players there is no middle value, and the summary reports 0.
    EXPECT_DOUBLE_EQ(s.medianPlayTime, 0);
    EXPECT_TRUE(s.stopWaves.empty());
}

TEST(ServeBackendDatabase, StoresHostileRequestsAndAnalyticsBatchesAsData) {
    TempDir dir;
    const std::filesystem::path doc = dir.Path() / "doc.json";
    std::ofstream(doc) << R"({"game_data": {}})";
    const std::filesystem::path dbPath = dir.Path() / "backend.sqlite";
    ServeBackend backend(ServeBackend::Options{.configPath = doc.string(), .port = 0, .statsLog = "", .database = dbPath.string()});
    std::string error;
    ASSERT_TRUE(backend.Bind(error)) << error;
    std::thread thread([&] { backend.Run(); });
    httplib::Client client("127.0.0.1", backend.Port());
    // The quote and bracket would end a value and its list if the id were pasted into an INSERT
    // statement. Spaces are written as %20 because a raw space would end the target in the HTTP
    // request line.
    const std::string hostile = "x');%20DROP%20TABLE%20stats;--";
    // Both elements have to be std::string for the list's type to be deduced, hence the explicit
    // conversion of the second one.
    for (const std::string& target : {"/stats.php?user_id=" + hostile + "&type=quit&level=abc&duration=5",
                                      std::string("/stats.php?user_id=B&type=invoke&level=2&duration=9")}) {
        auto res = client.Get(target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    // A batch as the game sends it: its URL from the poster.
    struct NoHttp final : HttpClient {
        void Get(const std::string&, Callback) override {}
        void SetTimeout(std::chrono::milliseconds) override {}
        std::chrono::milliseconds Timeout() const override { return {}; }
        void CancelAll() override {}
        size_t PendingCount() const override { return 0; }
    } none;
    const AnalyticsPoster poster(none, "http://127.0.0.1/");
    // Three lines go into one batch: a login by B, text that is no JSON, and a login whose user
    // name is SQL. All three are stored, but only the two logins count as sessions.
    const std::string url = poster.BatchUrl({Login("B"), "not json at all", Login("'; DELETE FROM analytics;--")});
    // The client already knows the host and the port, so only the path and query of the poster's
    // URL are used.
    auto res = client.Get(url.substr(url.find("/analytics.php")));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The backend is stopped and its thread joined before the file is opened again, so no request
    // is still being handled when the summary is read.
    backend.Stop();
    thread.join();

    auto db = StatsDatabase::Open(dbPath.string(), error);
    ASSERT_TRUE(db) << error;
    const StatsDatabase::Summary s = db->Summarise();
    EXPECT_EQ(s.statsRequests, 2);
    EXPECT_EQ(s.analyticsLines, 3);
    EXPECT_EQ(s.sessions, 2);
    // The hostile id is a player like any other; "abc" is no wave.
    EXPECT_EQ(s.players, 3);
    // Level "abc" is filed under wave 0 and B stops at wave 2. The third player is known only from
    // a login and has no stop wave, so the counts add up to 2, not 3.
    EXPECT_EQ(s.stopWaves, (std::map<long long, long long>{{0, 1}, {2, 1}}));
}

}  // namespace
}  // namespace qm
