#pragma once
// Designer checks of a configuration: the parse plus what the rest of the game relies on (maps,
// wave plans, wave gold, price tables, the upgrade keys in the categories the menus show, the
// powerups the towers read, ...). Each problem is one line "path: what is wrong"; those that make the
// game itself refuse the document (ConfigPlayability) come first and say so.

#include "data/GameMaster.h"

#include <string>
#include <vector>

namespace qm {

class ConfigCheck {
public:
    /// Problems of a configuration that parsed to true.
    static std::vector<std::string> Check(const GameMaster& gm);
    /// Parses `text` on a fresh first-start state and checks the result; a parse that does not
    /// return true is reported as the only problem.
    static std::vector<std::string> CheckDocument(const std::string& text);
};

}  // namespace qm
