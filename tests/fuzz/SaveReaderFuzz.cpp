// libFuzzer target for the save-file reader (built and run by scripts/fuzz-save under the address
// and undefined-behaviour sanitizers). Any input must be read or refused with a SaveFormatError;
// whatever is read must come back bit for bit through our own writer.
#include "data/SaveCodec.h"
#include "data/SaveDataJson.h"
#include "data/SaveFormatError.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::SaveData state;
    try {
        state = qm::SaveCodec::Decode(std::span<const uint8_t>(data, size));
    } catch (const qm::SaveFormatError&) {
        return 0;
    }
    const auto exact = [](const qm::SaveData& d) {
        return qm::SaveDataJson::Write(d, qm::SaveDataJson::Numbers::Exact, -1);
    };
    const std::vector<uint8_t> written = qm::SaveCodec::Encode(state);
    if (exact(qm::SaveCodec::Decode(written)) != exact(state)) __builtin_trap();
    return 0;
}
