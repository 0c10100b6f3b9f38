#pragma once
// The local date and time as the game keeps them: ticks of 100 ns since 0001-01-01 on the local
// wall clock, the unit of the saved dates.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// Ticks (100 ns since 0001-01-01) of the local wall clock at `when`, as saved dates hold them.
int64_t LocalTicks(std::chrono::system_clock::time_point when);
/// "YYYY-MM-DDTHH:MM:SS" (a real day of years 1 to 9999, hours 00 to 23) in local ticks; nothing for
/// any other text.
std::optional<int64_t> ParseLocalDateTime(std::string_view text);
/// Local ticks as "YYYY-MM-DDTHH:MM:SS", the form ParseLocalDateTime reads.
std::string FormatLocalDateTime(int64_t ticks);

}  // namespace qm
