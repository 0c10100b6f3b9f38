// The local clock service: the machine's clock, or a set moment that goes on with the frames.

#include "app/LocalClock.h"
#include "platform/headless/LocalWallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace qm {
namespace {

constexpr int64_t kSecond = WallClock::kTicksPerSecond;

TEST(LocalWallClock, UnsetItIsTheMachinesLocalClockAndFramesDoNotMoveIt) {
    LocalWallClock clock;
    EXPECT_FALSE(clock.IsSet());
    const int64_t before = LocalTicks(std::chrono::system_clock::now());
    clock.FrameElapsed(3600);
    const int64_t read = clock.LocalTicks();
    const int64_t after = LocalTicks(std::chrono::system_clock::now());
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
}

TEST(LocalWallClock, SetItGoesOnByTheFramesRealTimeOnly) {
    const int64_t start = *ParseLocalDateTime("2027-01-05T10:00:00");
    LocalWallClock clock(start);
    EXPECT_TRUE(clock.IsSet());
    EXPECT_EQ(clock.LocalTicks(), start);
    for (int i = 0; i < 60 * 90; ++i) clock.FrameElapsed(1.0 / 60.0);
    EXPECT_EQ(FormatLocalDateTime(clock.LocalTicks()), "2027-01-05T10:01:30");
    EXPECT_NEAR(static_cast<double>(clock.LocalTicks() - start), 90.0 * kSecond, 10.0);
    // Broken deltas never move it, and never backwards.
    const int64_t now = clock.LocalTicks();
    for (double broken : {-1.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity()}) clock.FrameElapsed(broken);
    EXPECT_EQ(clock.LocalTicks(), now);
    // Set again, it starts over from the new moment.
    clock.StartAt(start - 86'400 * kSecond);
    EXPECT_EQ(FormatLocalDateTime(clock.LocalTicks()), "2027-01-04T10:00:00");
}

TEST(LocalWallClock, SetToFollowTheMachineItGoesOnByTheSteadyClockNotTheFrames) {
    const int64_t start = *ParseLocalDateTime("2027-01-05T10:00:00");
    LocalWallClock clock;
    const auto before = std::chrono::steady_clock::now();
    clock.StartAt(start, LocalWallClock::Pace::Machine);
    clock.FrameElapsed(3600);  // a frame's hour that the machine did not live through
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t read = clock.LocalTicks() - start;
    const auto lived = std::chrono::steady_clock::now() - before;
    EXPECT_GE(read, 20 * kSecond / 1000);
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kSecond>>;
    EXPECT_LE(read, std::chrono::ceil<Ticks>(lived).count());
    // Set again on the frames, it goes on by them only.
    clock.StartAt(start);
    clock.FrameElapsed(2.5);
    EXPECT_EQ(clock.LocalTicks(), start + 25 * kSecond / 10);
}

}  // namespace
}  // namespace qm
