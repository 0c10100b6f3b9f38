// libFuzzer target for the configuration reader and parser (built and run by scripts/fuzz-config
// under the address and undefined-behaviour sanitizers). Any input must parse to true or false or be
// refused with a ConfigError, twice in a row on one configuration as the start-up fallback does;
// whatever parses must go through the playability rules and the designer checks.
#include "data/ConfigCheck.h"
#include "data/ConfigError.h"
#include "data/GameMaster.h"
#include "data/LocalParseHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qm::GameMaster gm;
    qm::LocalParseHost host;
    host.overwriteStart = true;
    for (int pass = 0; pass < 2; ++pass) {
        try {
            if (gm.ParseData(text, host)) (void)qm::ConfigCheck::Check(gm);
        } catch (const qm::ConfigError&) {
        }
    }
    return 0;
}
