// Analytics in the real app and its parts: the events of the battle as they reach the log, the
// social log starting a frame later, escaping, batched sending, and the rating prompt's gate.

#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/World.h"
#include "battle/BuildingSlot.h"
#include "enemies/EnemySpawner.h"
#include "platform/headless/FileStorage.h"
#include "platform/headless/RecordingUrlOpener.h"
#include "services/AnalyticsLog.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsPoster.h"
#include "services/DailyRewardPopup.h"
#include "services/RatePopup.h"
#include "services/SocialLog.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace qm {
namespace {

using Json = nlohmann::json;

// Parses each line on its own and throws on one that is not valid JSON, so every test that reads a
// log also checks its format. A file that does not exist gives an empty list.
std::vector<Json> Lines(const std::string& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

/// The log's lines after the first `skip`, as (event, parameter, value).
std::vector<std::tuple<std::string, Json, Json>> EventsAfter(const std::string& path, size_t skip) {
    // Each line has to carry all three keys, with null for an absent parameter or value, because
    // indexing a constant JSON object does not supply a missing key.
    std::vector<std::tuple<std::string, Json, Json>> out;
    const std::vector<Json> lines = Lines(path);
    for (size_t i = skip; i < lines.size(); ++i)
        out.emplace_back(lines[i]["event"], lines[i]["parameter"], lines[i]["value"]);
    return out;
}

// Each case gets a battle of its own, acts once, and compares the whole log after the login. An
// extra, missing or reordered event therefore fails it.
TEST(AnalyticsEvents, EachEventOfTheBattleReachesTheLogAsSent) {
    using Events = std::vector<std::tuple<std::string, Json, Json>>;
    const struct {
        const char* name;
        bool restoredBase;
        std::function<void(test::BattleHarness&)> act;
        Events expected;  // after start-up's login
    } cases[] = {
        {"first visit", false, [](test::BattleHarness&) {},
         {{"screen_view", "Level1", nullptr}, {"level", "start", 1.0}}},
        {"restored base", true, [](test::BattleHarness&) {},
         {{"screen_view", "Level1", nullptr}, {"level", "resume", 1.0}}},
        {"tower bought", false,
         [](test::BattleHarness& h) { h.At("Field/Base/Slots/Slot1").GetComponent<BuildingSlot>()->BuyTower(); },
         {{"screen_view", "Level1", nullptr}, {"level", "start", 1.0}, {"build", "Tower", 0.0}}},
        {"rejected download", false,
         [](test::BattleHarness& h) { h.dm().links.logEvent("json_failed"); },
         {{"screen_view", "Level1", nullptr}, {"level", "start", 1.0}, {"json_failed", nullptr, nullptr}}},
        {"intro skipped", false,
         [](test::BattleHarness& h) { h.dm().links.logEventParameter("intro", "skip", 0); },
         {{"screen_view", "Level1", nullptr}, {"level", "start", 1.0}, {"intro", "skip", 0.0}}},
    };
    for (const auto& c : cases) {
        std::optional<SaveData> save;
        // A save with a record makes the level report "resume"; without a save it reports "start".
        if (c.restoredBase) save = test::SaveWithRecord(2, std::nullopt);
        test::BattleHarness h(save);
        c.act(h);
        const std::string path = h.storage().PathOf(AnalyticsLog::kFileName);
        // No frame runs after the action, so an event must be in the file by the time the logging
        // call returns.
        const std::vector<Json> lines = Lines(path);
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines.front()["event"], "login") << c.name;
        EXPECT_EQ(lines.front()["user"], "User: " + h.dm().data.user_id.value_or("")) << c.name;
        EXPECT_EQ(EventsAfter(path, 1), c.expected) << c.name;
        // The last line carries the current screen even when its event is not about a screen.
        EXPECT_EQ(lines.back()["screen"], "Level1") << c.name;
    }
}

// The two logs and the manager without the game around them. The mailbox is emptied by hand, so a
// test decides when the social log finishes starting.
class SocialStart : public ::testing::Test {
protected:
    TempDir dir;
    FileStorage storage{dir.Path()};
    MainThreadMailbox mailbox;
    AnalyticsLog log{storage};
    SocialLog social{mailbox, storage};
    // Declared last so that it is destroyed first: its analytics component was given the two logs,
    // which in turn were given the storage and the mailbox.
    World world;
};

TEST_F(SocialStart, EventsBeforeTheSocialLogIsReadyReachAnalyticsOnly) {
    world.CreateObject("Analytics")->AddComponent<AnalyticsManager>(log, social);
    world.Frame(1.0 / 60);  // Start: login, and the social log begins to start
    AnalyticsManager& a = *world.Single<AnalyticsManager>();
    // Sent between the start and its completion. The social log must neither write this event now
    // nor catch up on it later.
    a.LogEvent("early", "x", 1);
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_EQ(social.EventCount(), 0);
    mailbox.DeliverCompleted();
    ASSERT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.EventCount(), 1);  // the activation
    a.LogEvent("late", "y", 2.5);
    a.LogEvent("plain");
    a.SetScreen("Level3");
    const std::vector<Json> lines = Lines(storage.PathOf(SocialLog::kFileName));
    // Activation, late, plain and screen make four lines; the early event is not among them.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "activate_app");
    EXPECT_EQ(lines[1], Json::parse(R"({"event":"late","parameters":{"fb_content_id":"y","fb_description":2.5}})"));
    // An event without a parameter still gets a description, which is its own name.
    EXPECT_EQ(lines[2], Json::parse(R"({"event":"plain","parameters":{"fb_description":"plain"}})"));
    // The screen goes to analytics as given, to the social log as the active scene's name.
    EXPECT_EQ(lines[3]["event"], "screen");
    EXPECT_EQ(lines[3]["parameters"]["fb_description"], world.sceneName());
    EXPECT_EQ(log.screen(), "Level3");
    // Analytics has the early event but not the activation, which belongs to the social log alone.
    EXPECT_EQ(log.recent().size(), 5u);  // login, early, late, plain, the screen
}

TEST_F(SocialStart, EveryTextIsEscapedIntoOneValidLine) {
    // There is no manager in this test to switch collection on, so it is done here.
    log.SetCollectionEnabled(true);
    log.SetUserId("User: \"quoted\"\nnext");
    // The byte 0xff cannot occur in UTF-8 and JSON has no infinity. Both must still end in a line
    // that parses, with the infinite value written as null.
    log.LogEvent("name\twith \"quotes\" and \\", "param\x01\xff", std::numeric_limits<double>::infinity());  // invalid UTF-8, infinity
    const std::vector<Json> lines = Lines(storage.PathOf(AnalyticsLog::kFileName));
    // The line break inside the user id has to be escaped, otherwise the single event would spread
    // over two lines and neither would parse.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["user"], "User: \"quoted\"\nnext");
    EXPECT_EQ(lines[0]["event"], "name\twith \"quotes\" and \\");
    EXPECT_TRUE(lines[0]["value"].is_null());
    // Compares only the six characters before the invalid byte and leaves open what replaces it.
    EXPECT_EQ(lines[0]["parameter"].get<std::string>().substr(0, 6), "param\x01");
}

/// Answers requests only when told to.
class HeldHttp final : public HttpClient {
public:
    // Requests stay here after a test has answered them through their callback, so an index keeps
    // its meaning and the size counts all requests made so far.
    std::vector<std::pair<std::string, Callback>> requests;
    void Get(const std::string& url, Callback callback) override { requests.emplace_back(url, std::move(callback)); }
    void SetTimeout(std::chrono::milliseconds) override {}
    std::chrono::milliseconds Timeout() const override { return {}; }
    // Drops the callbacks without calling them.
    void CancelAll() override { requests.clear(); }
    size_t PendingCount() const override { return requests.size(); }
};

TEST(AnalyticsPosting, LinesGoInBatchesOneAtATimeAndAreDroppedWhenTheBackendIsDown) {
    HeldHttp http;
    AnalyticsPoster poster(http, "http://backend/");
    // Adds one line fewer than a full batch, each stamped with time 0. At time 1 they are too few
    // and too young to go out.
    for (size_t i = 0; i + 1 < AnalyticsPoster::kBatchLines; ++i) poster.Add("{\"n\":" + std::to_string(i) + "}", 0);
    poster.Pump(1);
    EXPECT_TRUE(http.requests.empty());  // neither full nor old enough
    // This line fills the batch, and the next one is left over to wait for a batch of its own.
    poster.Add("{\"n\":15}", 1);
    poster.Add("{\"n\":16}", 1);
    poster.Pump(1);
    ASSERT_EQ(http.requests.size(), 1u);
    // The text is the percent-encoded form of {"n":0} and a line break, so the oldest line comes
    // first and each line keeps its ending.
    EXPECT_EQ(http.requests[0].first.rfind("http://backend/analytics.php?app=and.qm&lines=%7B%22n%22%3A0%7D%0A", 0), 0u);
    // The leftover line is 9 seconds old and due, but the unanswered first request holds it back.
    poster.Pump(10);
    EXPECT_EQ(http.requests.size(), 1u);  // one batch in flight at a time
    // A connection error discards the whole batch instead of queueing it again, so a dead backend
    // cannot make the queue grow.
    http.requests[0].second(HttpResult{true, 0, {}, "connection refused"});
    EXPECT_EQ(poster.Dropped(), AnalyticsPoster::kBatchLines);
    poster.Pump(10);  // the last line has waited long enough
    ASSERT_EQ(http.requests.size(), 2u);
    http.requests[1].second(HttpResult{false, 200, "ok", {}});
    // The answer with status 200 counts only the one leftover line as sent; the dropped batch is
    // not included.
    EXPECT_EQ(poster.Sent(), 1u);
    EXPECT_EQ(poster.Waiting(), 0u);
}

class RatePrompt : public ::testing::Test {
protected:
    static SaveData AtWave(int wave) { return test::SaveWithRecord(wave, std::nullopt); }
    static bool Shown(test::BattleHarness& h) { return h.game().ratePopup->activeInHierarchy(); }
};

// Follows the flag that marks the player as asked. It may be set only when the prompt really
// appears, since setting it earlier would lose the prompt for a player who quits or starts a wave
// during the wait.
TEST_F(RatePrompt, OpensOnceAfterTheTenthWaveAndNeverDuringOne) {
    {
        test::BattleHarness h(AtWave(9));
        // A bit over three seconds, the same span as in the running-wave check below, so the
        // prompt had its time and wave 9 is what kept it away.
        h.Frames(200);
        EXPECT_FALSE(Shown(h));
        EXPECT_FALSE(h.dm().data.rateClicked);
    }
    {
        // A player who quits within the wait has not been asked: the next start asks.
        test::BattleHarness h(AtWave(10));
        // One second ends inside the prompt's wait, and the save made then must not record the
        // player as asked.
        h.Frames(60);
        h.game().SaveCurrentLevel();
        EXPECT_FALSE(Shown(h));
        EXPECT_FALSE(h.SavedState().rateClicked) << "saved as asked before the prompt showed";
    }
    test::BattleHarness h(AtWave(10));
    EXPECT_FALSE(h.dm().data.rateClicked);  // not before the prompt shows
    h.world().Single<EnemySpawner>()->SpawnEnemy();  // a save at the wave's start asks again
    h.Frames(200);
    EXPECT_FALSE(Shown(h)) << "opened over a running wave";
    EXPECT_FALSE(h.dm().data.rateClicked) << "saved as asked while the prompt waited for the wave";
    h.world().Single<EnemySpawner>()->KillEnemies();
    // The calendar (a first reward is due) asked before it: the prompt waits until it is closed.
    DailyRewardPopup& daily = *h.game().dailyRewardPopup;
    // With the wave over, the calendar goes first, as a queue of popups shows one at a time.
    ASSERT_TRUE(h.RunUntil([&] { return daily.IsShown(); }, 600));
    h.Frames(200);
    EXPECT_FALSE(Shown(h)) << "opened over the calendar";
    daily.gameObject().SetActive(false);
    ASSERT_TRUE(h.RunUntil([&] { return Shown(h); }, 600));
    EXPECT_TRUE(h.dm().data.rateClicked);
    h.game().ratePopup->GetComponent<RatePopup>()->ClosePopup();
    ASSERT_TRUE(h.RunUntil([&] { return !Shown(h); }, 60));
    // Saving the level is what asks for the prompt, so two more saves followed by five seconds
    // give it every chance to come back.
    h.game().SaveCurrentLevel();
    h.game().SaveCurrentLevel();
    h.Frames(300);
    EXPECT_FALSE(Shown(h)) << "asked again";
    EXPECT_TRUE(h.SavedState().rateClicked);
}

TEST_F(RatePrompt, RateOpensTheStorePageAndAnEmptyStoreIdOpensNothing) {
    test::BattleHarness h(AtWave(3));
    // The cast to a reference throws if the app was given another opener, so the test cannot pass
    // by looking at the wrong object.
    auto& urls = dynamic_cast<RecordingUrlOpener&>(h.app().services().urls);
    RatePopup& popup = *h.game().ratePopup->GetComponent<RatePopup>();
    popup.Show();
    // The id is changed after the popup is shown, so Rate has to read it at the press.
    h.dm().config.android_market_id = "";
    popup.Rate();
    EXPECT_TRUE(urls.Opened().empty());
    popup.Show();
    h.dm().config.android_market_id = "org.qm.game";
    popup.Rate();
    // Comparing the whole list also shows that the press with the empty id left nothing behind.
    EXPECT_EQ(urls.Opened(), std::vector<std::string>{"market://details?id=org.qm.game"});
    EXPECT_TRUE(h.RunUntil([&] { return !Shown(h); }, 60));
}

}  // namespace
}  // namespace qm
