#include "data/AtomicFile.h"

#include "data/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

std::string Describe(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                       std::string& error) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::string temp = (dir / (path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Describe("cannot create a temporary file for", path.string());
        return false;
    }
    const auto fail = [&](const char* what, const std::string& name) {
        error = Describe(what, name);
        ::unlink(temp.c_str());
        return false;
    };
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("cannot write", temp);
    }
    if (::close(fd) != 0) return fail("cannot write", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace", path.string());
    // The rename itself must reach the disk too.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool AtomicFile::Append(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        std::string& error) {
    // Without blocking, and only to a regular file: a FIFO in its place must not stall the game.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = Describe("cannot open", path.string());
        return false;
    }
    if (struct stat st {}; ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot append to " + path.string() + ": not a regular file";
        ::close(fd);
        return false;
    }
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        error = Describe("cannot append to", path.string());
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Describe("cannot append to", path.string());
        return false;
    }
    return true;
}

bool AtomicFile::Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error) {
    return ReadAtMost(path, file_cap::kTool, bytes, error) == ReadStatus::Ok;
}

AtomicFile::ReadStatus AtomicFile::ReadAtMost(const std::filesystem::path& path, std::size_t maxBytes,
                                              std::vector<uint8_t>& bytes, std::string& error) {
    const TextFileRead read = ReadTextFile(path.string(), bytes, maxBytes);
    error = read.error;
    switch (read.status) {
        case TextFileRead::Status::Ok:
            return ReadStatus::Ok;
        case TextFileRead::Status::NotPermitted:
            return ReadStatus::NotPermitted;
        case TextFileRead::Status::TooLarge:
            return ReadStatus::TooLarge;
        default:
            return ReadStatus::Failed;
    }
}

bool AtomicFile::CanCreateIn(const std::filesystem::path& directory, std::string& error) {
    std::string probe = (directory / ".write-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = Describe("cannot create a file in", directory.string());
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace qm
