#include "platform/headless/FileStorage.h"

#include "engine/RelativePath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qm {
namespace {
void Log(std::string_view what, const std::filesystem::path& where, std::string_view why) {
    std::cerr << "storage: " << what << " " << where.string() << ": " << why << "\n";
}

std::string ErrnoText() { return std::strerror(errno); }

bool SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
}  // namespace

FileStorage::FileStorage(std::filesystem::path dataDirectory) : directory_(std::move(dataDirectory)) {
    if (directory_.empty()) throw std::runtime_error("storage: empty data directory");
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_)) {
        throw std::runtime_error("storage: cannot create data directory " + directory_.string() + ": " +
                                 (error ? error.message() : "not a directory"));
    }
    // Trailing separators would make PathOf print "dir//name".
    if (!directory_.has_filename()) directory_ = directory_.parent_path();
}

std::filesystem::path FileStorage::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "qm";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".local/share/qm";
    }
    return "qm-data";
}

std::filesystem::path FileStorage::Resolve(std::string_view name) const {
    return directory_ / CheckedRelativePath(name);
}

std::string FileStorage::PathOf(std::string_view name) const { return Resolve(name).string(); }

bool FileStorage::EnsureParent(const std::filesystem::path& path) const {
    if (path.parent_path() == directory_) return true;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Log("cannot create the folder for", path, error.message());
        return false;
    }
    return true;
}

std::optional<std::string> FileStorage::ReadText(std::string_view name) const {
    const std::filesystem::path path = Resolve(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log("cannot open", path, ErrnoText());
        return std::nullopt;
    }
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            Log("cannot read", path, ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

bool FileStorage::WriteText(std::string_view name, std::string_view content) {
    const std::filesystem::path path = Resolve(name);
    if (!EnsureParent(path)) return false;
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".tmp.XXXXXX")).string();
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    // mkostemp makes the file 0600, the one mode of the data directory's files (AtomicFile::kFileMode).
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log("cannot create a temporary file for", path, ErrnoText());
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, content)) {
        failure = "write failed: " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        failure = "fsync failed: " + ErrnoText();
    }
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
    if (failure.empty() && ::rename(temp.data(), path.c_str()) != 0)
        failure = "rename failed: " + ErrnoText();
    if (!failure.empty()) {
        ::unlink(temp.data());
        Log("cannot write", path, failure + " (the old content is kept)");
        return false;
    }
    if (!SyncDirectory(path.parent_path())) {
        Log("wrote", path,
            "but the directory sync failed: " + ErrnoText() + " (the new content may not survive a crash)");
        return false;
    }
    return true;
}

bool FileStorage::Exists(std::string_view name) const {
    std::error_code error;
    return std::filesystem::is_regular_file(Resolve(name), error);
}

bool FileStorage::Remove(std::string_view name) {
    const std::filesystem::path path = Resolve(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    if (::unlink(path.c_str()) != 0) {
        Log("cannot remove", path, ErrnoText());
        return false;
    }
    return true;
}

bool FileStorage::Rename(std::string_view from, std::string_view to) {
    const std::filesystem::path source = Resolve(from);
    const std::filesystem::path target = Resolve(to);
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) return false;
    if (!EnsureParent(target)) return false;
    if (::rename(source.c_str(), target.c_str()) != 0) {
        Log("cannot rename", source, "to " + target.string() + ": " + ErrnoText());
        return false;
    }
    bool synced = SyncDirectory(target.parent_path());
    if (source.parent_path() != target.parent_path()) synced = SyncDirectory(source.parent_path()) && synced;
    if (!synced) Log("renamed", source, "but the directory sync failed: " + ErrnoText());
    return synced;
}

}  // namespace qm
