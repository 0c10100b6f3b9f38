/*
 * Drives a simulated video network frame by frame and checks which callbacks reach the game, in
 * what order and when. Seconds advances the video service and then delivers the mailbox, and the
 * callbacks made by Recorder append to the events and times of their Network, shared by its loads.
 * A Network has to be started before a load can succeed. The Presenter keeps the finish callback
 * instead of calling it, which lets a test decide when a video ends and whether it was watched
 * through.
 */
#include <gtest/gtest.h>

#include "platform/headless/LocalRewardedVideo.h"

#include <string>
#include <vector>

namespace qm {
namespace {

using Mode = LocalRewardedVideo::Mode;

// A video network driven at 60 frames a second, recording what reaches the game and when.
struct Network {
    explicit Network(Mode mode, uint64_t seed = 1) : video(mailbox, mode, seed) {}

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.1 s gives 6 frames, 10 s gives 600.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            video.Advance(1.0 / 60);
            mailbox.DeliverCompleted();
            // Raised after the delivery, so an event is noted with the time at which its frame
            // began.
            now += 1.0 / 60;
        }
    }
    RewardedVideoService::Listener Recorder() {
        // The callbacks hold a pointer to this Network, which must therefore stay where it is
        // while a load can still answer.
        RewardedVideoService::Listener l;
        l.loaded = [this] { Note("loaded"); };
        l.failedToLoad = [this](const std::string&) { Note("failed"); };
        l.earned = [this] { Note("earned"); };
        l.closed = [this] { Note("closed"); };
        return l;
    }
    void Note(const std::string& what) {
        events.push_back(what);
        times.push_back(now);
    }
    RewardedVideoService::VideoId Started() {
        video.Initialize([this] { Note("started"); });
        // The tests rely on start-up finishing within this second. The lists are then cleared so
        // they begin with the first load, but now keeps running, so later times start from about
        // 1.
        Seconds(1);
        events.clear();
        times.clear();
        return 0;
    }

    // Declared before the video service, which is constructed with it.
    MainThreadMailbox mailbox;
    LocalRewardedVideo video;
    std::vector<std::string> events;
    std::vector<double> times;
    double now = 0;
};

struct Presenter final : RewardedVideoPresenter {
    void Present(const Video& v, std::function<void(bool)> done) override {
        // Nothing is reported back here: the test calls finished itself, with true for a video
        // watched to the end.
        shown = v;
        finished = std::move(done);
    }
    Video shown;
    std::function<void(bool)> finished;
};

TEST(LocalRewardedVideo, EachModeAnswersALoadAsItsNetworkWould) {
    const struct {
        Mode mode;
        // Both lists count from the load, so within15s also holds what arrived in the first ten
        // seconds. Late is the row where they differ.
        std::vector<std::string> within10s, within15s;
    } cases[] = {
        {Mode::Fill, {"loaded"}, {"loaded"}},
        {Mode::NoFill, {"failed"}, {"failed"}},
        {Mode::Silent, {}, {}},
        {Mode::Late, {}, {"loaded"}},
    };
    for (const auto& c : cases) {
        Network n(c.mode);
        n.Started();
        n.video.Load("unit", n.Recorder());
        EXPECT_TRUE(n.events.empty()) << LocalRewardedVideo::ModeName(c.mode) << ": never inside the call";
        n.Seconds(10);
        EXPECT_EQ(n.events, c.within10s) << LocalRewardedVideo::ModeName(c.mode);
        n.Seconds(5);
        EXPECT_EQ(n.events, c.within15s) << LocalRewardedVideo::ModeName(c.mode);
    }
    // The slow network misses the window with two loads of three.
    Network n(Mode::Late);
    n.Started();
    for (int load = 0; load < 6; ++load) {
        n.events.clear();
        n.video.Load("unit", n.Recorder());
        n.Seconds(10);
        // Loads 2 and 5 answer within ten seconds; 0, 1, 3 and 4 answer in the five seconds after.
        // The events are cleared for each load, so one "loaded" is expected every time.
        EXPECT_EQ(n.events.size(), load % 3 == 2 ? 1u : 0u) << "load " << load << " within 10 s";
        n.Seconds(5);
        EXPECT_EQ(n.events, std::vector<std::string>{"loaded"}) << "load " << load;
    }
}

TEST(LocalRewardedVideo, StartUpIsAsynchronousAndLoadsBeforeItFail) {
    Network n(Mode::Fill);
    bool started = false;
    n.video.Initialize([&] { started = true; });
    EXPECT_FALSE(started);
    // Loaded before start-up has finished: the load fails through its callback and is not kept
    // until the network is ready.
    n.video.Load("unit", n.Recorder());
    n.Seconds(3);
    EXPECT_TRUE(started);
    EXPECT_TRUE(n.video.IsInitialized());
    EXPECT_EQ(n.events, std::vector<std::string>{"failed"});
}

TEST(LocalRewardedVideo, AVideoPlaysOnceAndEarnsOnlyWhenWatchedToTheEnd) {
    for (bool toEnd : {true, false}) {
        Network n(Mode::Fill);
        Presenter presenter;
        n.video.SetPresenter(&presenter);
        n.Started();
        const auto id = n.video.Load("unit", n.Recorder());
        EXPECT_FALSE(n.video.Show(id)) << "not loaded yet";
        n.Seconds(3);
        ASSERT_TRUE(n.video.IsLoaded(id));
        ASSERT_TRUE(n.video.Show(id));
        // Showing uses the video up at once, before the presenter has reported anything, which is
        // why a second Show is refused.
        EXPECT_FALSE(n.video.IsLoaded(id));
        EXPECT_FALSE(n.video.Show(id)) << "a video plays once";
        ASSERT_TRUE(presenter.finished);
        EXPECT_GE(presenter.shown.seconds, LocalRewardedVideo::kVideoMin);
        EXPECT_FALSE(presenter.shown.title.empty());
        presenter.finished(toEnd);
        EXPECT_EQ(n.events, std::vector<std::string>{"loaded"}) << "answers wait for the next frame";
        // Six frames, enough for the queued answers. When the video was watched through, "earned"
        // must come before "closed".
        n.Seconds(0.1);
        const std::vector<std::string> expected =
            toEnd ? std::vector<std::string>{"loaded", "earned", "closed"} : std::vector<std::string>{"loaded", "closed"};
        EXPECT_EQ(n.events, expected);
        presenter.finished(true);  // a presenter that reports twice pays nothing more
        n.Seconds(0.1);
        EXPECT_EQ(n.events, expected);
    }
}

TEST(LocalRewardedVideo, AReleasedVideoHearsNothingMore) {
    Network n(Mode::Late);
    n.Started();
    const auto id = n.video.Load("unit", n.Recorder());
    // The first load of a Late network answers between 10 and 15 seconds. Releasing it at 10 and
    // running on to 16 passes the moment at which it would have been heard.
    n.Seconds(10);
    n.video.Release(id);
    n.Seconds(6);
    EXPECT_TRUE(n.events.empty());
    EXPECT_EQ(n.video.VideoCount(), 0u);
}

TEST(LocalRewardedVideo, TheSameSeedGivesTheSameLatencies) {
    auto latencies = [](uint64_t seed) {
        Network n(Mode::Fill, seed);
        n.Started();
        // Four loads on one Network, so the comparison covers a series of latencies and not a
        // single draw from the seed.
        for (int i = 0; i < 4; ++i) n.video.Load("unit", n.Recorder());
        n.Seconds(3);
        return n.times;
    };
    EXPECT_EQ(latencies(5), latencies(5));
    EXPECT_NE(latencies(5), latencies(6));
}

}  // namespace
}  // namespace qm
