#include "data/AtomicFile.h"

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
    if (::fchmod(fd, kFileMode) != 0 || !WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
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
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        error = Describe("cannot open", path.string());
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
    return ReadAtMost(path, std::numeric_limits<std::size_t>::max(), bytes, error) == ReadStatus::Ok;
}

AtomicFile::ReadStatus AtomicFile::ReadAtMost(const std::filesystem::path& path, std::size_t maxBytes,
                                              std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const bool denied = errno == EACCES || errno == EPERM;
        error = Describe("cannot open", path.string());
        return denied ? ReadStatus::NotPermitted : ReadStatus::Failed;
    }
    const auto tooLarge = [&](const std::string& size) {
        error = path.string() + " holds " + size + " bytes, more than the " + std::to_string(maxBytes) +
                " it may have";
        ::close(fd);
        return ReadStatus::TooLarge;
    };
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge(std::to_string(st.st_size));
        bytes.reserve(static_cast<size_t>(st.st_size));
    }
    uint8_t buf[65536];
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r == 0) break;
        if (r < 0) {
            if (errno == EINTR) continue;
            const bool denied = errno == EACCES || errno == EPERM;
            error = Describe("cannot read", path.string());
            ::close(fd);
            return denied ? ReadStatus::NotPermitted : ReadStatus::Failed;
        }
        if (static_cast<std::size_t>(r) > maxBytes - bytes.size()) return tooLarge("over " + std::to_string(maxBytes));
        bytes.insert(bytes.end(), buf, buf + r);
    }
    ::close(fd);
    return ReadStatus::Ok;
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
