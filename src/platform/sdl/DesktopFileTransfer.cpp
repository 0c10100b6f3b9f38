/*
 * Saves an export as a new file and takes in a file dropped on the window. Offer picks the folder,
 * WriteNew tries names in it until one can be created, and the outcome goes to the inherited
 * Answer along with the caller's callback. Dropped passes what it read to Answer too, but only
 * while a choice is pending.
 */
#include "platform/sdl/DesktopFileTransfer.h"

#include "data/AtomicFile.h"
#include "platform/headless/ChosenFile.h"
#include "platform/sdl/DownloadName.h"

#include <cstdlib>
#include <ctime>

namespace qm {

namespace {

// The error_code overload makes a path that cannot be examined count as no folder instead of
// throwing.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::filesystem::path DesktopFileTransfer::DownloadFolder() const {
    if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg && IsFolder(xdg)) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::filesystem::path downloads = std::filesystem::path(home) / "Downloads";
        if (IsFolder(downloads)) return downloads;
    }
    return dataDirectory_;
}

std::filesystem::path DesktopFileTransfer::WriteNew(const std::filesystem::path& folder, std::string_view stem,
                                                    std::string_view extension, std::span<const uint8_t> bytes,
                                                    std::string& error) {
    // Read once, so the tries differ only in their suffix: none for n = 1, "-2" for n = 2, up to
    // "-999".
    const std::time_t now = std::time(nullptr);
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path path = folder / DownloadName(stem, extension, now, n);
        switch (AtomicFile::CreateNew(path, bytes, error)) {
            case AtomicFile::CreateStatus::Created: return path;
            case AtomicFile::CreateStatus::Exists: continue;
            // Only a taken name is worth another try; any other failure ends the search.
            case AtomicFile::CreateStatus::Failed: return {};
        }
    }
    error = "every name for " + DownloadName(stem, extension, now) + " in " + folder.string() + " is taken";
    return {};
}

void DesktopFileTransfer::Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
                                std::function<void(Offered)> done) {
    Offered offered;
    const std::filesystem::path path = WriteNew(DownloadFolder(), stem, extension, bytes, offered.error);
    // WriteNew reports failure as an empty path.
    offered.ok = !path.empty();
    offered.where = path.string();
    Answer(std::move(done), std::move(offered));
}

void DesktopFileTransfer::Dropped(const std::string& path) {
    if (Choosing()) Answer(ReadChosenFile(path, MaxBytes()));
}

}  // namespace qm
