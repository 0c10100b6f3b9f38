#pragma once
// Reads a headless driver script. Every line is checked before anything runs, so a typo on the
// last line does not waste a long simulation.

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/ScriptCommand.h"

namespace qm {

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

std::vector<ScriptCommand> ParseScript(std::istream& in, const std::string& fileName);

}  // namespace qm
