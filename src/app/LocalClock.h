#pragma once

#include "data/SaveData.h"

#include <chrono>

namespace qm {

/// Ticks (100 ns since 0001-01-01) of the local wall clock at `when`, as saved dates hold them.
int64_t LocalTicks(std::chrono::system_clock::time_point when);
/// The local clock now, as a DateTime of kind Local.
DateTime LocalNow();

}  // namespace qm
