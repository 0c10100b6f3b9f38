#pragma once
// Whole-file reads and crash-safe whole-file replacement. A replacement is written to a temporary
// file in the same directory, flushed to the disk, renamed over the old file and the directory
// flushed, so that after a crash or power loss the path holds the old bytes or the new ones.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace qm {

class AtomicFile {
public:
    /// Every file the game writes into the player's data directory has this one mode: the directory
    /// is one user's own (XDG's data home), and the files hold that player's purchases, identifiers
    /// and progress, which no other user of the machine needs to read.
    static constexpr unsigned kFileMode = 0600;

    /// False with `error` set when the file cannot be written; the old file is then untouched.
    static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
    /// Appends to the file (made when missing) in one write and flushes it to the disk, for logs of
    /// lines that must survive a crash: a torn last line is the worst a crash leaves.
    static bool Append(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
    static bool Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error);

    enum class ReadStatus { Ok, NotPermitted, TooLarge, Failed };
    /// Reads the whole file when it holds at most `maxBytes`; its size is checked before anything is
    /// read, and again while reading (a file that grows meanwhile). NotPermitted tells a file the
    /// process may not read from one that is broken.
    static ReadStatus ReadAtMost(const std::filesystem::path& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                                 std::string& error);

    /// Whether a file can be created in `directory` (one is made and removed); false with `error`.
    static bool CanCreateIn(const std::filesystem::path& directory, std::string& error);
};

}  // namespace qm
