/*
 * Gives the host's two default behaviours: a save is written at once, and a failure's reason goes
 * through the virtual LogError, so an override receives it too.
 */
#include "data/SaveStoreHost.h"

#include "data/AtomicFile.h"

#include <cstdio>

namespace qm {

bool SaveStoreHost::WriteSave(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::string error;
    if (AtomicFile::Write(file, bytes, error)) return true;
    LogError("save: " + error);
    return false;
}

void SaveStoreHost::LogError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace qm
