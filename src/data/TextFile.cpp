/*
 * Reads regular files into a string or byte vector under a size cap, whole or only the tail. The
 * public functions first clear the caller's buffer, then OpenRegular yields a descriptor and the
 * size, and ReadRest copies from the current offset to the end. Once OpenRegular has succeeded,
 * its caller owns the descriptor and closes it on each path out. Failures travel back as a status
 * with a message, and the buffer is then empty.
 */
#include "data/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

using Status = TextFileRead::Status;

TextFileRead Failure(Status status, const std::string& path, const std::string& why, const char* verb = "read") {
    return {status, std::string("cannot ") + verb + " " + path + ": " + why};
}

// Must run before any call that may change errno. ENOTDIR, where a parent in the path is not a
// directory, counts as Missing too, because no file can exist at such a path.
Status StatusOfErrno() {
    if (errno == ENOENT || errno == ENOTDIR) return Status::Missing;
    if (errno == EACCES || errno == EPERM) return Status::NotPermitted;
    return Status::Failed;
}

/// Opens a regular file without blocking and tells its size; fd stays -1 on failure.
TextFileRead OpenRegular(const std::string& path, int& fd, std::size_t& size) {
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
    // at this path from becoming the controlling one.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const Status status = StatusOfErrno();
        return Failure(status, path, std::strerror(errno), "open");
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    // The reason is taken before close, which may overwrite errno.
    const std::string why = statted ? std::string() : std::strerror(errno);
    if (!statted || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        if (!statted) return Failure(Status::Failed, path, "fstat failed: " + why);
        return Failure(Status::NotRegular, path, "not a regular file (a FIFO, a device or a folder is never read)");
    }
    size = static_cast<std::size_t>(st.st_size);
    return {Status::Ok, {}};
}

/// Reads from the current offset to the end, refusing more than maxBytes (a file that grows meanwhile).
template <typename Buffer>
TextFileRead ReadRest(int fd, const std::string& path, Buffer& text, std::size_t expected, std::size_t maxBytes) {
    // `expected` is only a reservation hint: the loop ends when read returns 0, so a file that
    // shrank since fstat still gives Ok with fewer bytes.
    text.reserve(expected);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return {Status::Ok, {}};
        if (got < 0) {
            // A signal interrupted the call before it delivered data, so trying again loses
            // nothing.
            if (errno == EINTR) continue;
            const Status status = StatusOfErrno() == Status::NotPermitted ? Status::NotPermitted : Status::Failed;
            text.clear();
            return Failure(status, path, std::strerror(errno));
        }
        // The buffer starts empty and never exceeds maxBytes, so the subtraction cannot wrap,
        // while adding `got` to the size first would need its own overflow check. With a cap of
        // 100 and 90 bytes held, 10 more pass and 11 are refused.
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) {
            text.clear();
            return Failure(Status::TooLarge, path, "grew past " + std::to_string(maxBytes) + " bytes while read");
        }
        text.insert(text.end(), buffer, buffer + got);
    }
}

template <typename Buffer>
TextFileRead ReadWhole(const std::string& path, Buffer& text, std::size_t maxBytes) {
    text.clear();
    int fd = -1;
    std::size_t size = 0;
    if (TextFileRead opened = OpenRegular(path, fd, size); !opened) return opened;
    // Checked before ReadRest reserves memory for the reported size; ReadRest keeps its own count
    // because the file can still grow after fstat.
    if (size > maxBytes) {
        ::close(fd);
        return Failure(Status::TooLarge, path,
                       "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                           " it may have");
    }
    TextFileRead result = ReadRest(fd, path, text, size, maxBytes);
    ::close(fd);
    return result;
}

}  // namespace

TextFileRead ReadTextFile(const std::string& path, std::string& text, std::size_t maxBytes) {
    return ReadWhole(path, text, maxBytes);
}

TextFileRead ReadTextFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    return ReadWhole(path, bytes, maxBytes);
}

TextFileRead ReadTextFileTail(const std::string& path, std::string& text, std::size_t maxBytes) {
    text.clear();
    int fd = -1;
    std::size_t size = 0;
    if (TextFileRead opened = OpenRegular(path, fd, size); !opened) return opened;
    // A 250-byte file with a cap of 100 skips 150 bytes and reads the last 100; a file within the
    // cap is read from its start. The cut is by bytes, so the text may begin in the middle of a
    // line.
    const std::size_t skip = size > maxBytes ? size - maxBytes : 0;
    if (skip > 0 && ::lseek(fd, static_cast<off_t>(skip), SEEK_SET) < 0) {
        ::close(fd);
        return Failure(Status::Failed, path, std::string("lseek failed: ") + std::strerror(errno));
    }
    TextFileRead result = ReadRest(fd, path, text, size - skip, maxBytes);
    ::close(fd);
    return result;
}

}  // namespace qm
