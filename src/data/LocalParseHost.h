#pragma once
// A ConfigParseHost that owns its saved state and flags.

#include "data/ConfigParseHost.h"

#include <optional>

namespace qm {

class LocalParseHost : public ConfigParseHost {
public:
    SaveData data;
    bool overwriteStart = false;
    std::optional<Level> curLevel;

    SaveData& Data() override { return data; }
    bool& OverwriteStart() override { return overwriteStart; }
    std::optional<Level>& CurLevel() override { return curLevel; }
};

}  // namespace qm
