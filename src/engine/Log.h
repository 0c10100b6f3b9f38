#pragma once
// Developer-facing log lines: what, where, why. The player never sees these.

#include <string_view>

namespace qm {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

/// Lines at or above this level go to standard error (default: Warning). Info lines are for -v.
void SetLogThreshold(LogLevel level);
/// Number of Error lines written so far; the driver uses it to fail a run on structural faults.
int LoggedErrorCount();

}  // namespace qm
