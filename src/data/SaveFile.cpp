/*
 * Loads a file and decodes it, turning a failed read or a SaveFormatError into false with a
 * message; data is assigned only after decoding succeeds.
 */
#include "data/SaveFile.h"

#include <cstdint>
#include <vector>

#include "data/AtomicFile.h"
#include "data/SaveCodec.h"
#include "data/SaveFormatError.h"

namespace qm {

bool ReadSaveFile(const std::string& path, SaveData& data, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!AtomicFile::Read(path, bytes, error)) return false;
    try {
        data = SaveCodec::Decode(bytes);
    } catch (const SaveFormatError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace qm
