// Play time and the statistics reports: when they go out (on the engine's real clock, no sleeping)
// and exactly what they carry.

#include "app/AppHarness.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Checks when statistics reports go out, how many there are and the exact text they carry. Time
// advances with the frames, so minutes of play need no real waiting. Some tests send through a
// loopback backend, while another calls the URL builder directly. The battle figures come from the
// scene's controller, which tests fetch with this lookup and then change; it gives null when the
// object or its component is missing, so they assert on it first.
FakeController* Controller(World& world) {
    SceneObject* object = world.FindByName("GameController");
    return object ? object->GetComponent<FakeController>() : nullptr;
}

TEST(Statistics, TheFirstReportGoesOutSixtyRealSecondsAfterStartWhateverTheGameSpeed) {
    BackendStub backend;
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    h.Frame();  // the manager starts in this frame
    const double started = h.world().time().unscaledTime;
    ASSERT_TRUE(h.RunUntilReady());
    // At eight times the speed, sixty game seconds pass in 7.5 real ones, so a report timed by the
    // game clock would show up long before the first check.
    h.world().time().timeScale = 8;
    // The seconds count from the manager's start, not from the previous call, so the marks below
    // are absolute times.
    auto runUntil = [&](double seconds) {
        return h.RunUntil([&] { return h.world().time().unscaledTime - started >= seconds; }, 5000);
    };
    ASSERT_TRUE(runUntil(59.95));
    EXPECT_EQ(h.http().CountContaining("/stats.php?"), 0u);
    ASSERT_TRUE(runUntil(60.05));
    EXPECT_EQ(h.http().CountContaining("&type=invoke"), 1u);
    ASSERT_TRUE(runUntil(119.95));
    EXPECT_EQ(h.http().CountContaining("&type=invoke"), 1u);
    ASSERT_TRUE(runUntil(120.05));
    EXPECT_EQ(h.http().CountContaining("&type=invoke"), 2u);
    // The counts above see requests handed to the client; this waits until both have reached the
    // backend.
    EXPECT_TRUE(backend.WaitFor("/stats.php", 2));
    // Play time counts real seconds too.
    EXPECT_FLOAT_EQ(h.dm().data.timeTotal, 120);
}

TEST(Statistics, TheReportReachesTheBackendExactlyAsBuilt) {
    BackendStub backend;
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    ASSERT_TRUE(h.RunUntilReady());
    FakeController* controller = Controller(h.world());
    ASSERT_NE(controller, nullptr);
    controller->wave = 3;
    // Exactly halfway between two whole numbers: the report must say 12, as ties round to the even
    // neighbour.
    controller->maxBullets = 12.5f;
    h.dm().data.rateClicked = true;
    ASSERT_TRUE(h.RunUntil([&] { return h.http().CountContaining("&type=invoke") == 1; }, 4000));
    ASSERT_TRUE(backend.WaitFor("/stats.php", 1));
    // The report of minute one sees 59 counted seconds: the statistics routine runs before the
    // play-time routine in the frame both are due.
    EXPECT_EQ(backend.Targets("/stats.php"),
              std::vector<std::string>{"/stats.php?app=and.qm&user_id=" + *h.dm().data.user_id +
                                       "&ver=" QM_VERSION
                                       "&duration=59&level=3&rated=True&max_ammo=12&type=invoke"});
}

TEST(Statistics, DurationIsWholeSecondsAndTheBattleValuesAreZeroWithoutABattle) {
    AppHarness h({.backend = "http://backend.test/"});
    ASSERT_TRUE(h.RunUntilReady());
    DataManager& dm = h.dm();
    const std::string prefix =
        "http://backend.test/stats.php?app=and.qm&user_id=" + *dm.data.user_id + "&ver=" QM_VERSION;

    // The duration is cut off, not rounded: 59.7 gives 59 and 0.4 gives 0. The ammunition below
    // follows a different rule.
    for (const auto& [timeTotal, duration] : std::vector<std::pair<float, const char*>>{
             {59.0f, "59"}, {59.7f, "59"}, {0.4f, "0"}, {3600.5f, "3600"}}) {
        dm.data.timeTotal = timeTotal;
        EXPECT_EQ(dm.StatsUrl("&type=start"),
                  prefix + "&duration=" + duration + "&level=0&rated=False&max_ammo=0&type=start")
            << timeTotal;
    }

    dm.data.timeTotal = 10;
    FakeController* controller = Controller(h.world());
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* name;
        bool loaded;
        int wave;
        float maxBullets;
        const char* expected;
    };
    // The first case has the same wave and bullets as the second but is not loaded, so both must
    // read zero. 12.5 and 13.5 are exact as floats, which makes them true ties: 12 and 14 are the
    // even neighbours.
    const Case cases[] = {
        {"no battle set up", false, 7, 30.0f, "&level=0&rated=False&max_ammo=0"},
        {"a battle", true, 7, 30.0f, "&level=7&rated=False&max_ammo=30"},
        {"half rounds to even, down", true, 7, 12.5f, "&level=7&rated=False&max_ammo=12"},
        {"half rounds to even, up", true, 7, 13.5f, "&level=7&rated=False&max_ammo=14"},
        {"above half rounds up", true, 7, 12.51f, "&level=7&rated=False&max_ammo=13"},
    };
    for (const Case& c : cases) {
        controller->loaded = c.loaded;
        controller->wave = c.wave;
        controller->maxBullets = c.maxBullets;
        EXPECT_EQ(dm.StatsUrl(""), prefix + "&duration=10" + c.expected) << c.name;
    }
    // A controller that died with its scene is not asked.
    h.world().Destroy(&controller->gameObject());
    // The frame lets the destruction finish. The last case left the controller loaded with wave 7,
    // so zeros now show that it is no longer read; the local pointer must not be used from here
    // on.
    h.Frame();
    EXPECT_EQ(dm.StatsUrl(""), prefix + "&duration=10&level=0&rated=False&max_ammo=0");
}

TEST(Statistics, AnOfflineGameSendsNothing) {
    AppHarness h({});
    ASSERT_TRUE(h.RunUntilReady());
    // 3660 frames, which is 61 seconds at sixty frames a second, one second past the time when the
    // first report would be due.
    h.Frames(61 * 60);
    EXPECT_TRUE(h.http().urls.empty());
    EXPECT_EQ(h.dm().StatsSent(), 0);
}

}  // namespace
}  // namespace qm::test
