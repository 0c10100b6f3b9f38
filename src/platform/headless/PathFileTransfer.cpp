/*
 * Carries out the driver's export and import commands by storing the path first and then asking
 * the game, which may come back for it within that same call.
 */
#include "platform/headless/PathFileTransfer.h"

#include "data/AtomicFile.h"
#include "platform/headless/ChosenFile.h"

namespace qm {

void PathFileTransfer::Offer(std::string_view, std::string_view, std::span<const uint8_t> bytes,
                             std::function<void(Offered)> done) {
    Offered offered;
    if (exportPath_.empty()) {
        offered.error = "no export path was named (export-save PATH)";
    } else {
        offered.ok = AtomicFile::Write(exportPath_, bytes, offered.error);
        offered.where = exportPath_;
    }
    // Cleared even when the write failed, so each export command serves one offer and a later one
    // can't overwrite the file.
    exportPath_.clear();
    Answer(std::move(done), std::move(offered));
}

void PathFileTransfer::OnChoose() {
    if (!importPath_.empty()) Deliver();
}

void PathFileTransfer::Deliver() {
    Chosen file = ReadChosenFile(importPath_, MaxBytes());
    // The empty path also tells ImportFrom that OnChoose has already delivered the file, so it
    // isn't handed in twice.
    importPath_.clear();
    Answer(std::move(file));
}

std::string PathFileTransfer::ExportTo(const std::string& path) {
    if (!exportAsked) return "export-save: the game has no save transfer";
    exportPath_ = path;
    exportAsked();
    return {};
}

std::string PathFileTransfer::ImportFrom(const std::string& path) {
    if (!importAsked) return "import-save: the game has no save transfer";
    importPath_ = path;
    importAsked();
    // The game may already have been waiting for a file (its control pressed before).
    if (Choosing() && !importPath_.empty()) Deliver();
    return {};
}

}  // namespace qm
