/*
 * Default error output for hosts: one line on stderr, newline added.
 */
#include "data/SaveStoreHost.h"

#include <cstdio>

namespace qm {

void SaveStoreHost::LogError(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace qm
