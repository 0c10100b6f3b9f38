#pragma once
// What the configuration parse reads and writes outside the GameMaster: the saved state, the
// first-start flag and the current map. The data manager implements it; LocalParseHost is a
// self-contained one for tools and tests.

#include "data/ConfigRecords.h"
#include "data/SaveData.h"

#include <optional>

namespace qm {

class ConfigParseHost {
public:
    virtual ~ConfigParseHost() = default;

    virtual SaveData& Data() = 0;
    /// Set while the starting currencies are still to be taken from the settings.
    virtual bool& OverwriteStart() = 0;
    /// The map being played. Held by value: a later parse rebuilds the map list, and a reference into
    /// it would dangle.
    virtual std::optional<Level>& CurLevel() = 0;
};

}  // namespace qm
