#include "app/LocalClock.h"

#include <ctime>

namespace qm {
namespace {
// 0001-01-01 to 1970-01-01 in ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
}  // namespace

int64_t LocalTicks(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch());
    return kUnixEpochTicks + sinceEpoch.count() * 10 +
           static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

DateTime LocalNow() {
    return DateTime::FromTicks(LocalTicks(std::chrono::system_clock::now()), DateTime::Local);
}

}  // namespace qm
