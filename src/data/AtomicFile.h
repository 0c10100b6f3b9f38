#pragma once
// Whole-file reads and crash-safe whole-file replacement, the one writer of every file the game keeps.
// A replacement is written to a temporary file beside the target, flushed to the disk, renamed over
// the old file and the directory flushed, so that after a crash or power loss the path holds the old
// bytes or the new ones. Every temporary is named by one rule, ".<target>.tmp-XXXXXX" (mkstemp's six
// characters), so that the ones a killed process leaves behind are found and removed at the next start.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class AtomicFile {
public:
    /// Every file the game writes into the player's data directory has this one mode: the directory
    /// is one user's own (XDG's data home), and the files hold that player's purchases, identifiers
    /// and progress, which no other user of the machine needs to read.
    static constexpr unsigned kFileMode = 0600;

    /// False with `error` set (what, where, why) when the file cannot be written; the old file is then
    /// untouched. Also false when the new content is in place but the directory could not be flushed,
    /// so it may not survive a crash.
    static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    /// Renames `from` over `to` and flushes the directories of both; false with `error` set when the
    /// rename failed (nothing moved) or a directory could not be flushed.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    /// Appends to the file (made when missing) in one write and flushes it to the disk, for logs of
    /// lines that must survive a crash: a torn last line is the worst a crash leaves.
    static bool Append(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
    static bool Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error);

    enum class CreateStatus { Created, Exists, Failed };
    /// Writes a new file that must not exist yet (a file or link of that name is never opened) and
    /// flushes it to the disk. Exists leaves everything as it was; Failed sets `error` and leaves no
    /// part of the file behind.
    static CreateStatus CreateNew(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                  std::string& error);

    enum class ReadStatus { Ok, NotPermitted, TooLarge, Failed };
    /// Reads the whole file when it holds at most `maxBytes`; its size is checked before anything is
    /// read, and again while reading (a file that grows meanwhile). NotPermitted tells a file the
    /// process may not read from one that is broken.
    static ReadStatus ReadAtMost(const std::filesystem::path& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                                 std::string& error);

    /// Whether a file can be created in `directory` (a temporary is made and removed); false with `error`.
    static bool CanCreateIn(const std::filesystem::path& directory, std::string& error);

    /// Whether a file name is one of the writer's temporaries: the rule above, or a name earlier
    /// versions gave theirs ("qm.dat.tmp-XXXXXX", ".data.json.tmp.XXXXXX", ".write-probe-XXXXXX").
    static bool IsTemporaryName(std::string_view name);
    /// Removes the temporaries writes that never finished left in `directory` (regular files only;
    /// links, folders and every other file stay). The number removed.
    static int RemoveTemporaries(const std::filesystem::path& directory);
};

}  // namespace qm
