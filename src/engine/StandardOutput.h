#pragma once
// A program's last word on its standard output: what it wrote must have reached its destination
// (`qm --help >/dev/full` is a failure), as GNU programs check at exit.

#include <string_view>

namespace qm {

/// Flushes standard output; on a write error says so on standard error and turns a success into 1.
int FinishStandardOutput(int status, std::string_view program);

}  // namespace qm
