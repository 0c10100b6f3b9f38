#pragma once
// What a worker is doing; stored as a 32-bit integer.

#include <cstdint>

namespace qm {

enum class WorkerState : int32_t { Idle = 0, Run = 1, Pick = 2, Drop = 3 };

/// "Idle", "Run", "Pick" or "Drop".
const char* WorkerStateName(WorkerState state);

}  // namespace qm
