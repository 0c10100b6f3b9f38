#pragma once
// `qm-tool upgrades`: every configured upgrade with its levels, values and prices, as the menus
// will show and charge them.

#include "data/GameMaster.h"
#include "data/SaveData.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qm {

/// argv[0] is "upgrades". Returns the process exit code.
int RunUpgradesTool(int argc, char** argv);
/// The same with explicit arguments (after "upgrades") and streams.
int RunUpgradesTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The JSON array of the tool; none with `problem` naming the upgrade when a price cannot be
/// looked up.
std::optional<std::string> UpgradesJson(const GameMaster& gm, const SaveData& data, std::string* problem);

}  // namespace qm
