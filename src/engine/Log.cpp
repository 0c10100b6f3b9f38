/*
 * Counts errors and writes messages at or above a threshold to standard error, one thread at a
 * time.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace qm {
namespace {
std::atomic<int> threshold{static_cast<int>(LogLevel::Warning)};
std::atomic<int> errors{0};
std::mutex writeMutex;
}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) ++errors;
    if (static_cast<int>(level) < threshold) return;
    // Indexed by LogLevel, so the order must follow the enum.
    static constexpr const char* kPrefix[] = {"info", "warning", "error"};
    std::lock_guard lock(writeMutex);
    // The precision limits the read to the view's length, as a string_view need not end in a null
    // character.
    std::fprintf(stderr, "qm %s: %.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

void SetLogThreshold(LogLevel level) { threshold = static_cast<int>(level); }
int LoggedErrorCount() { return errors; }

}  // namespace qm
