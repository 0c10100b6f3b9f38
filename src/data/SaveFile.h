#pragma once
// Reading a save file from a path, for the tools.

#include <string>

#include "data/SaveData.h"

namespace qm {

/// Reads and decodes the save file at `path`; false with `error` (byte offset and reason for a bad
/// stream) when it cannot.
bool ReadSaveFile(const std::string& path, SaveData& data, std::string& error);

}  // namespace qm
