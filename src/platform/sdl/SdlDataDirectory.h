#pragma once
// The player's private data directory on the desktop: ~/.local/share/qm on Linux, the same place the
// headless front end uses by default, so both play the same save.

#include <string>

namespace qm {

class SdlDataDirectory {
public:
    static constexpr const char* kOrganisation = "";  // no maker folder: one game, one directory
    static constexpr const char* kApplication = "qm";

    /// Created when missing; without a trailing slash. Empty (logged) when the system has no place
    /// for it, in which case the caller picks a directory itself.
    static std::string Path();
};

}  // namespace qm
