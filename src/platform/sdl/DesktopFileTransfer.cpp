#include "platform/sdl/DesktopFileTransfer.h"

#include "platform/headless/ChosenFile.h"
#include "platform/sdl/DownloadName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace qm {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

/// The whole buffer to `fd` and onto the disk; false with errno set.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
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
    const std::time_t now = std::time(nullptr);
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path path = folder / DownloadName(stem, extension, now, n);
        // O_EXCL: a file of that name (or a link) is never opened, let alone replaced.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = "cannot create " + path.string() + ": " + std::strerror(errno);
            return {};
        }
        const bool written = WriteAll(fd, bytes);
        const int writeErrno = errno;
        if (::close(fd) != 0 || !written) {
            error = "cannot write " + path.string() + ": " + std::strerror(written ? errno : writeErrno);
            ::unlink(path.c_str());  // a part of a save is no save
            return {};
        }
        return path;
    }
    error = "every name for " + DownloadName(stem, extension, now) + " in " + folder.string() + " is taken";
    return {};
}

void DesktopFileTransfer::Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
                                std::function<void(Offered)> done) {
    Offered offered;
    const std::filesystem::path path = WriteNew(DownloadFolder(), stem, extension, bytes, offered.error);
    offered.ok = !path.empty();
    offered.where = path.string();
    Answer(std::move(done), std::move(offered));
}

void DesktopFileTransfer::Dropped(const std::string& path) {
    if (Choosing()) Answer(ReadChosenFile(path, MaxBytes()));
}

}  // namespace qm
