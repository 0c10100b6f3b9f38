/*
 * Wraps the POSIX file calls whose results must survive a crash and turns their errno into error
 * texts. Write fills a temporary and renames it, Append and CreateNew work on the target itself,
 * and reading is left to ReadTextFile with a size cap. TemporaryFor makes the names that
 * IsTemporaryName recognises and RemoveTemporaries deletes, so the two must change together.
 */
#include "data/AtomicFile.h"

#include "data/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kUniqueLength = 6;  // mkstemp's XXXXXX

// Reads errno, so it must run before a clean-up call can overwrite it; callers that close first
// save and restore errno.
std::string Describe(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 are taken, `p` moves on by 4 and 6 remain. A
// call interrupted by a signal is repeated.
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

// A bare file name has an empty parent, which open would reject; "." names the same directory.
std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    return dir.empty() ? "." : dir;
}

/// The mkstemp pattern of a temporary for `target` in `dir`.
std::string TemporaryFor(const std::filesystem::path& dir, const std::string& target) {
    // "d/a.dat" gets "d/.a.dat.tmp-XXXXXX". It must lie beside the target because rename cannot
    // cross file systems.
    return (dir / ("." + target + std::string(kTemporaryMark) + std::string(kUniqueLength, 'X'))).string();
}

bool SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // close may change errno, and the caller's message is to give the reason fsync failed.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool UniqueTail(std::string_view name) {
    if (name.size() < kUniqueLength) return false;
    const std::string_view tail = name.substr(name.size() - kUniqueLength);
    // The cast matters for bytes above 127: isalnum is undefined for the negative values a signed
    // char gives them.
    return std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

/// `name` starts with `prefix`, then at least `least` characters, `mark` and mkstemp's six letters or digits.
bool Temporary(std::string_view name, std::string_view prefix, std::size_t least, std::string_view mark) {
    // For "a.tmp-Ab12Cd" with `least` 1 the rest is 5 + 6 = 11, so 12 characters are needed and
    // the mark is looked for at index 1. The length test comes first and keeps that index from
    // wrapping below zero.
    const std::size_t rest = mark.size() + kUniqueLength;
    return name.starts_with(prefix) && name.size() >= prefix.size() + least + rest &&
           name.substr(name.size() - rest, mark.size()) == mark && UniqueTail(name);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    return Write(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                       std::string& error) {
    const std::filesystem::path dir = DirectoryOf(path);
    std::string temp = TemporaryFor(dir, path.filename().string());
    // mkostemp replaces the X's in place, so from here on `temp` holds the real name that rename
    // and unlink need.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a temporary file for", path);
        return false;
    }
    // The text is built before unlink, which could replace the errno of the step that failed.
    const auto fail = [&](const char* what) {
        error = Describe(what, path) + " (the old content is kept)";
        ::unlink(temp.c_str());
        return false;
    };
    // The bytes are flushed before the rename; otherwise a crash could leave the target's name on
    // a file whose content never reached the disk.
    if (::fchmod(fd, kFileMode) != 0 || !WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("cannot write");
    }
    // close can still report a delayed write error, so the old file is replaced only after it
    // succeeds.
    if (::close(fd) != 0) return fail("cannot write");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
    // The rename itself must reach the disk too.
    if (!SyncDirectory(dir)) {
        error = Describe("cannot flush the directory of", path) + " (the new content may not survive a crash)";
        return false;
    }
    return true;
}

bool AtomicFile::Move(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = Describe("cannot rename " + from.string() + " to", to);
        return false;
    }
    const std::filesystem::path targetDir = DirectoryOf(to);
    const std::filesystem::path sourceDir = DirectoryOf(from);
    bool synced = SyncDirectory(targetDir);
    // With the target's directory flushed first, a crash in between may leave both names but
    // should not lose both. A shared directory is flushed once.
    if (synced && sourceDir != targetDir) synced = SyncDirectory(sourceDir);
    if (!synced) error = Describe("renamed " + from.string() + " to", to) + ", but a directory could not be flushed";
    return synced;
}

bool AtomicFile::Append(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        std::string& error) {
    // Without blocking, and only to a regular file: a FIFO in its place must not stall the game.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kFileMode);
    if (fd < 0) {
        error = Describe("cannot open", path.string());
        return false;
    }
    // The open descriptor is checked, not the path, so the file tested is the file written. errno
    // is left out of the message because a wrong file type does not set it.
    if (struct stat st {}; ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot append to " + path.string() + ": not a regular file";
        ::close(fd);
        return false;
    }
    // A failure midway leaves the bytes already appended in place.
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

AtomicFile::CreateStatus AtomicFile::CreateNew(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                                std::string& error) {
    // O_EXCL makes the existence test and the creation one step, so two processes cannot both
    // create the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kFileMode);
    if (fd < 0 && errno == EEXIST) return CreateStatus::Exists;
    if (fd < 0) {
        error = Describe("cannot create", path.string());
        return CreateStatus::Failed;
    }
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close runs in this condition only after a good write; the branch below closes in the other
    // case, so the descriptor is closed once either way.
    if (!written || ::close(fd) != 0) {
        error = Describe("cannot write", path.string());
        if (!written) ::close(fd);
        ::unlink(path.c_str());  // a part of a file is no file
        return CreateStatus::Failed;
    }
    return CreateStatus::Created;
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
        // A status added to TextFileRead later ends up here as Failed unless it gets its own case.
        default:
            return ReadStatus::Failed;
    }
}

bool AtomicFile::CanCreateIn(const std::filesystem::path& directory, std::string& error) {
    // The probe follows the usual temporary pattern, so one left by a killed process is cleaned up
    // as well.
    std::string probe = TemporaryFor(directory, "write-probe");
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a file in", directory);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The last rule has an empty mark, so Temporary alone would accept extra characters before the
// tail; the exact length, 13 for the prefix plus 6, rules them out.
bool AtomicFile::IsTemporaryName(std::string_view name) {
    return Temporary(name, "", 1, kTemporaryMark)  // today's rule, and the save's before it (no dot)
           || Temporary(name, ".", 1, ".tmp.")      // the storage's before it
           || (Temporary(name, ".write-probe-", 0, "") && name.size() == 13 + kUniqueLength);
}

// Must not run while a write into this directory is under way: its temporary matches too, and the
// rename would then fail. A directory that cannot be opened gives 0.
int AtomicFile::RemoveTemporaries(const std::filesystem::path& directory) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        std::error_code kind;
        // is_regular_file follows links, so links need the test of their own.
        if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(kind) ||
            entry.is_symlink(kind))
            continue;
        std::error_code gone;
        if (std::filesystem::remove(entry.path(), gone)) ++removed;
    }
    return removed;
}

}  // namespace qm
