#pragma once
// Whole-file reads for the command-line tools.

#include <string>

namespace qm {

/// Reads the file at `path` into `text`; false when it cannot be opened or read.
bool ReadTextFile(const std::string& path, std::string& text);

}  // namespace qm
