#pragma once
// `qm-tool stats FILE.sqlite [--html FILE]`: what the development backend's database says about the
// players: players, sessions, median play time, the wave where players stop, ads watched, purchases.

#include <iosfwd>
#include <string>
#include <vector>

namespace qm {

int RunStatsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm
