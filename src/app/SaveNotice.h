#pragma once
// One thing the player must be told about the save file at start. The English text keeps its
// placeholder {0} (a file or folder name) so that it can be translated before it is filled in.

#include <string>

namespace qm {

struct SaveNotice {
    std::string format;
    std::string argument;

    std::string Text() const {
        std::string out = format;
        if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, argument);
        return out;
    }
};

}  // namespace qm
