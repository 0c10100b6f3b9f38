// The scene flow of start-up: loading screen, the intro on a first start, the game scene set up
// exactly once; the single-instance rules; the loading screen's pictures and progress.

#include "app/AppHarness.h"
#include "engine/World.h"
#include "ui/IntroController.h"
#include "ui/LoadingScreen.h"
#include "app/LocalClock.h"

#include "engine/Image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace qm::test {
namespace {

/// Frames until the game is set up, recording each scene that was active.
std::vector<std::string> ScenesUntilSetUp(AppHarness& h, int maxFrames = 2000) {
    // The scene at the time of the call comes first, so a call made during the intro starts with
    // Intro. Scenes are sampled once a frame and added on a change; one that came and went within
    // a frame would not show.
    std::vector<std::string> scenes{h.world().sceneName()};
    // The counter is static and AppHarness's constructor sets it to 0, so it belongs to the
    // harness made last. Running out of frames is not reported here.
    for (int i = 0; i < maxFrames && FakeController::setups == 0; ++i) {
        h.Frame();
        if (scenes.back() != h.world().sceneName()) scenes.push_back(h.world().sceneName());
    }
    return scenes;
}

using Scenes = std::vector<std::string>;

TEST(SceneFlow, AHeadlessFirstStartGoesFromTheLoadingScreenStraightToTheGame) {
    AppHarness h({});
    EXPECT_EQ(ScenesUntilSetUp(h), (Scenes{"LoadingScreen", "Game"}));
    EXPECT_TRUE(h.app().Ready());
    EXPECT_EQ(h.dm().phase(), DataManager::Phase::Running);
    h.Frames(120);
    EXPECT_EQ(FakeController::setups, 1);
    // The manager survived the change and is the first root.
    EXPECT_EQ(h.world().Roots().front()->name, "DataManager");
}

TEST(SceneFlow, AFirstStartShowsTheIntroWhichEndsInTheGame) {
    AppHarness h({.introAllowed = true});
    int quietMusic = 0, screens = 0;
    h.dm().links.playQuietMusic = [&] { ++quietMusic; };
    h.dm().links.setCurrentScreen = [&] { ++screens; };
    ASSERT_TRUE(h.RunUntilReady());
    EXPECT_EQ(h.world().sceneName(), "Intro");
    h.Frame();
    EXPECT_EQ(quietMusic, 1);
    EXPECT_EQ(screens, 1);
    EXPECT_FALSE(h.dm().data.introSkipped);
    EXPECT_EQ(ScenesUntilSetUp(h), (Scenes{"Intro", "Game"}));
    // introSkipped is set although nobody skipped: it also marks an intro that ran to its end.
    EXPECT_TRUE(h.dm().data.introSkipped);
    h.Frames(60);
    EXPECT_EQ(FakeController::setups, 1);
}

TEST(SceneFlow, SkippingTheIntroLogsItAndLoadsTheGame) {
    AppHarness h({.introAllowed = true});
    std::vector<std::string> events;
    h.dm().links.logEventParameter = [&](const std::string& e, const std::string& p, double v) {
        events.push_back(e + "/" + p + "/" + std::to_string(static_cast<int>(v)));
    };
    ASSERT_TRUE(h.RunUntilReady());
    h.Frame();
    auto* intro = h.world().FindByPath("Intro")->GetComponent<IntroController>();
    ASSERT_NE(intro, nullptr);
    intro->SkipMap();
    intro->SkipMap();  // a second press while leaving changes nothing
    // The limit of 30 frames is half a second, against the default 2000 used where the intro ends
    // by itself.
    EXPECT_EQ(ScenesUntilSetUp(h, 30), (Scenes{"Intro", "Game"}));
    // The second press is still logged; what it must not do is set the game up twice.
    EXPECT_EQ(events, (std::vector<std::string>{"intro/skip/0", "intro/skip/0"}));
    EXPECT_TRUE(h.dm().data.introSkipped);
    h.Frames(60);
    EXPECT_EQ(FakeController::setups, 1);
}

TEST(SceneFlow, OnlyTheFirstStartShowsTheIntro) {
    // The directory is declared first, so it outlives both apps, and the inner block destroys the
    // first app before the second opens the same files.
    TempDir dir;
    {
        AppHarness first({.introAllowed = true}, dir.Path());
        ASSERT_TRUE(first.RunUntilReady());
        EXPECT_EQ(first.world().sceneName(), "Intro");
        first.app().Quit();
    }
    // The first run quit while the intro was still on, and even so the second start leaves it out.
    // Its appStarts of 2 shows that the first run's save was read.
    AppHarness second({.introAllowed = true}, dir.Path());
    EXPECT_EQ(ScenesUntilSetUp(second), (Scenes{"LoadingScreen", "Game"}));
    EXPECT_EQ(second.dm().data.appStarts, 2);
}

TEST(SceneFlow, AnUnreadableSaveFileOpensTheGameAtOnceAndItIsSetUpOnce) {
    struct Case {
        const char* name;
        bool network;
    };
    for (const Case& c : {Case{"offline", false}, Case{"configuration from the backend", true}}) {
        SCOPED_TRACE(c.name);
        BackendStub backend;
        TempDir dir;
        {
            // The inner block closes the stream, so the bytes are written out before the app reads
            // the file.
            std::ofstream garbage(dir.Path() / "qm.dat", std::ios::binary);
            garbage << "not a save file";
        }
        AppHarness h({.backend = c.network ? backend.BaseUrl() : "", .network = c.network}, dir.Path());
        ASSERT_TRUE(h.RunUntilReady(30));  // no one-second wait on this path
        EXPECT_EQ(h.world().sceneName(), "Game");
        h.Frames(120);
        EXPECT_EQ(FakeController::setups, 1);
        EXPECT_EQ(h.dm().data.appStarts, 1);
        EXPECT_EQ(h.dm().ConfigSource(), c.network ? "download" : "shipped");
    }
}

TEST(SceneFlow, ASecondManagerOrLoadingScreenRemovesItself) {
    AppHarness h({});
    h.Frame();
    DataManager* first = h.world().Single<DataManager>();
    LoadingScreen* screen = h.world().Single<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    DataManager::Context context;
    context.services = &h.app().services();
    SceneObject* second = h.world().CreateObject("SecondManager");
    second->AddComponent<DataManager>(context);
    SceneObject* secondScreen = h.world().CreateObject("SecondScreen");
    secondScreen->AddComponent<LoadingScreen>();
    // Handles, not the raw pointers, are tested afterwards: the objects are gone by then, and a
    // handle to a removed object turns false.
    Handle<SceneObject> secondHandle(second), secondScreenHandle(secondScreen);
    h.Frame();
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(secondScreenHandle);
    EXPECT_EQ(h.world().Single<DataManager>(), first);
    EXPECT_EQ(h.world().Single<LoadingScreen>(), screen);
    ASSERT_TRUE(h.RunUntilReady());
    EXPECT_EQ(FakeController::setups, 1);
}

TEST(SceneFlow, TheLoadingScreenShowsTheLogoAndQuoteOfTheLanguage) {
    struct Case {
        const char* locale;
        bool chineseLogo;
        bool quote;
    };
    // English has the usual logo and a quote, Chinese its own logo without a quote, and German the
    // usual logo alone.
    for (const Case& c : {Case{"en_US.UTF-8", false, true}, Case{"zh_TW.UTF-8", true, false},
                          Case{"de_DE.UTF-8", false, false}}) {
        SCOPED_TRACE(c.locale);
        AppHarness h({.locale = c.locale});
        h.Frame();
        EXPECT_EQ(h.world().FindByPath("Canvas/Logo")->activeSelf(), !c.chineseLogo);
        EXPECT_EQ(h.world().FindByPath("Canvas/LogoZh")->activeSelf(), c.chineseLogo);
        EXPECT_EQ(h.world().FindByPath("Canvas/Quote")->activeSelf(), c.quote);
    }
}

TEST(SceneFlow, TheProgressBarOnlyMovesForwardUntilTheGameLoads) {
    BackendStub backend;
    AppHarness h({.backend = backend.BaseUrl(), .network = true});
    std::vector<float> fills;
    while (h.world().sceneName() == "LoadingScreen" && fills.size() < 600) {
        h.Frame();
        // The last frame may already have replaced the loading screen, and then there is no bar to
        // measure.
        if (SceneObject* fill = h.world().FindByPath("Canvas/Progress/Fill"))
            fills.push_back(fill->localScale().x);
    }
    ASSERT_GT(fills.size(), 2u);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.front(), 0.0f);
    // The scene may change before a full bar is sampled, so the last value need only reach 0.8.
    EXPECT_GE(fills.back(), 0.8f);
    EXPECT_LE(fills.back(), 1.0f);
}

TEST(DataManagerRules, FrameRateFollowsThePerformanceSetting) {
    AppHarness h({});
    ASSERT_TRUE(h.RunUntilReady());
    EXPECT_TRUE(h.services().screen.KeepAwake());
    // Of these settings 60 alone is passed on as a rate; 30 gives the platform's default just as
    // -1 does.
    for (const auto& [performance, target] : std::vector<std::pair<int, int>>{
             {60, 60}, {-1, Screen::kPlatformDefault}, {30, Screen::kPlatformDefault}}) {
        h.dm().data.performance = performance;
        h.dm().SetFrameRate();
        EXPECT_EQ(h.services().screen.TargetFrameRate(), target) << performance;
    }
}

TEST(DataManagerRules, TheDailyRewardIsClaimableFromItsDateOnTheLocalClock) {
    AppHarness h({});
    ASSERT_TRUE(h.RunUntilReady());
    DataManager& dm = h.dm();
    const int64_t now = h.services().clock.LocalTicks();
    const int64_t hour = int64_t{36'000'000'000};
    // An hour is 3,600 s of 10,000,000 ticks. A past date can be claimed and one 1 or 23 hours
    // ahead cannot; the rows at 23 and 25 hours put the upper limit between them without depending
    // on the exact tick.
    for (const auto& [ticks, claimable] :
         std::vector<std::pair<int64_t, bool>>{{0, true},
                                               {now - hour, true},
                                               {now + hour, false},
                                               {now + 23 * hour, false},
                                               // Further ahead than a claim ever sets it: the clock was set back.
                                               {now + 25 * hour, true}}) {
        dm.data.dailyDate = DateTime::FromTicks(ticks, DateTime::Local);
        EXPECT_EQ(dm.CanClaimDaily(), claimable) << ticks;
    }
}

TEST(DataManagerRules, LocalTicksCountFromYearOneInTheLocalZone) {
    const char* saved = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    ::setenv("TZ", "XYZ-2", 1);  // two hours east of UTC, no daylight saving
    ::tzset();
    const auto newYear2024 = std::chrono::system_clock::time_point(std::chrono::seconds(1'704'067'200));
    // 1,704,067,200 s after 1970 is midnight UTC on 1 January 2024, so the local clock reads
    // 02:00: the ticks of that New Year plus two hours. One microsecond more is 10 ticks.
    EXPECT_EQ(LocalTicks(newYear2024), 638'396'640'000'000'000 + 2 * int64_t{36'000'000'000});
    EXPECT_EQ(LocalTicks(newYear2024 + std::chrono::microseconds(1)), LocalTicks(newYear2024) + 10);
    // The zone belongs to the whole process, so it is put back for later tests, and a TZ that was
    // unset is removed rather than left empty. The checks above are EXPECTs, which do not return
    // early, so a failed one still gets here.
    if (saved)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace qm::test
