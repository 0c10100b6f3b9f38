/*
 * Reads one file into a FileTransfer::Chosen, which gets the last path component as its name and
 * the reader's success flag and error text.
 */
#include "platform/headless/ChosenFile.h"

#include "data/TextFile.h"

#include <filesystem>

namespace qm {

FileTransfer::Chosen ReadChosenFile(const std::string& path, std::size_t maxBytes) {
    FileTransfer::Chosen file;
    file.name = std::filesystem::path(path).filename().string();
    const TextFileRead read = ReadTextFile(path, file.bytes, maxBytes);
    file.ok = static_cast<bool>(read);
    file.error = read.error;
    return file;
}

}  // namespace qm
