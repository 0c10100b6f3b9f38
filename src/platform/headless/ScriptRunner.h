#pragma once
// Runs parsed script commands against the game.
// Exit codes: 0 all expectations held, 1 an expectation or an action failed.

#include <ostream>
#include <vector>

#include "platform/headless/DriverHost.h"
#include "platform/headless/ScriptCommand.h"

namespace qm {

class ScriptRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScriptRunner(DriverHost& host, std::ostream& out, std::ostream& err) : host_(host), out_(out), err_(err) {}
    int Run(const std::vector<ScriptCommand>& commands, const std::string& fileName);

    /// Whether `actual` satisfies `op value`; `message` says what was found when it does not.
    static bool Check(const nlohmann::ordered_json& state, const ScriptCommand& command, std::string& found);

private:
    DriverHost& host_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace qm
