#pragma once

#include "engine/DevicePlatform.h"
#include "engine/SystemLanguage.h"

#include <string>

namespace qm {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    virtual SystemLanguage Language() const = 0;
    virtual DevicePlatform Platform() const = 0;
    /// The version text sent to the backend ("&ver="), QM_VERSION unless a front end overrides it.
    virtual std::string AppVersion() const = 0;
};

}  // namespace qm
