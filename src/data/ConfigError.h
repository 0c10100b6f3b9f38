#pragma once
// A malformed configuration document. Kept apart from a false parse result so that start-up can tell
// "the document is broken" from "the document was rejected".

#include <stdexcept>
#include <string>

namespace qm {

class ConfigError : public std::runtime_error {
public:
    ConfigError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

    /// Where in the document, e.g. `game_data.waves_plan."x1"`.
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

}  // namespace qm
