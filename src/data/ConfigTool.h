#pragma once
// `qm-tool config`: parse configuration documents and print the result as JSON, or check a
// document for designers.

#include "data/GameMaster.h"
#include "data/SaveData.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace qm {

/// argv[0] is "config", argv[1] the sub-command. Returns the process exit code.
int RunConfigTool(int argc, char** argv);
/// The same with explicit arguments (after "config") and streams.
int RunConfigTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The configuration root as JSON, keys named after its fields.
std::string GameMasterJson(const GameMaster& gm);

}  // namespace qm
