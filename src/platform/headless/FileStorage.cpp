/*
 * Stores named texts as files below one data directory. Each method that takes a name turns it
 * into a path with Resolve. Contents are written by writer_'s thread, whether the caller waits
 * (WriteText) or not (WriteLater with a later Flush), while reading, removing and renaming act on
 * the disk directly from the calling thread. So call Flush before those when a WriteLater of the
 * same name may still be waiting. Failures are logged to stderr and returned as false or nullopt;
 * only the constructor throws for a bad directory.
 */
#include "platform/headless/FileStorage.h"

#include "data/AtomicFile.h"
#include "data/TextFile.h"
#include "engine/RelativePath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {
void Log(std::string_view what, const std::filesystem::path& where, std::string_view why) {
    std::cerr << "storage: " << what << " " << where.string() << ": " << why << "\n";
}

// Reads errno when called, so it must come right after the failed system call, before another one
// can change the value.
std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

FileStorage::FileStorage(std::filesystem::path dataDirectory) : directory_(std::move(dataDirectory)) {
    if (directory_.empty()) throw std::runtime_error("storage: empty data directory");
    std::error_code error;
    // An existing directory is not an error here, so a second start with the same folder passes.
    std::filesystem::create_directories(directory_, error);
    if (error || !std::filesystem::is_directory(directory_)) {
        throw std::runtime_error("storage: cannot create data directory " + directory_.string() + ": " +
                                 (error ? error.message() : "not a directory"));
    }
    // Trailing separators would make PathOf print "dir//name".
    if (!directory_.has_filename()) directory_ = directory_.parent_path();
}

std::filesystem::path FileStorage::DefaultDataDirectory() {
    // Only absolute values are accepted; a relative or empty one falls through to the next choice.
    // XDG_DATA_HOME=/data gives /data/qm, and with neither variable usable the result is qm-data
    // in the working directory.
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
    // A plain name such as "save.json" has the data directory itself as parent, which the
    // constructor made, so nothing is created. "slots/1.json" needs its folder first.
    if (path.parent_path() == directory_) return true;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Log("cannot create the folder for", path, error.message());
        return false;
    }
    return true;
}

std::optional<std::string> FileStorage::ReadText(std::string_view name, size_t maxBytes) const {
    std::string content;
    const TextFileRead read = ReadTextFile(Resolve(name).string(), content, maxBytes);
    // A missing file is a normal case and stays silent, while other failures are logged. The
    // caller gets nullopt for both.
    if (read.status == TextFileRead::Status::Missing) return std::nullopt;
    if (!read) {
        std::cerr << "storage: " << read.error << "\n";
        return std::nullopt;
    }
    return content;
}

bool FileStorage::WriteText(std::string_view name, std::string_view content) {
    const std::filesystem::path path = Resolve(name);
    if (!EnsureParent(path)) return false;
    // Uses the writer thread even though it waits, so that an older WriteLater of the same name
    // cannot land on the disk after this content.
    return writer_->Write(path, std::string(content));
}

void FileStorage::WriteLater(std::string_view name, std::string content) {
    const std::filesystem::path path = Resolve(name);
    EnsureParent(path);  // without its folder the write fails, and the next Flush says so
    writer_->Queue(path, std::move(content));
}

// True also when nothing was queued for the name. Running out of time does not cancel the write:
// it goes on in the background, and a later Flush can still return true.
bool FileStorage::Flush(std::string_view name, std::chrono::milliseconds limit) {
    const std::filesystem::path path = Resolve(name);
    switch (writer_->Flush(path, limit)) {
        case BackgroundWriter::Outcome::Stored: return true;
        case BackgroundWriter::Outcome::Failed: return false;  // the writer logged why
        case BackgroundWriter::Outcome::TimedOut: break;
    }
    Log("stopped waiting for", path, "still being written after " + std::to_string(limit.count()) + " ms");
    return false;
}

bool FileStorage::Exists(std::string_view name) const {
    std::error_code error;
    return std::filesystem::is_regular_file(Resolve(name), error);
}

bool FileStorage::Remove(std::string_view name) {
    const std::filesystem::path path = Resolve(name);
    std::error_code error;
    // A missing file, or something that is not a regular file, gives false without a log line;
    // only a failed unlink is logged.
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
    std::error_code kind;
    // The source is checked before the target's folder is made, so renaming a missing file leaves
    // no empty folder behind.
    if (!std::filesystem::is_regular_file(source, kind)) return false;
    if (!EnsureParent(target)) return false;
    std::string error;
    if (AtomicFile::Move(source, target, error)) return true;
    std::cerr << "storage: " << error << "\n";
    return false;
}

}  // namespace qm
