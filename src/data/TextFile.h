#pragma once
// The one way the game and its tools read a whole file. Only a regular file is read: it is opened
// without blocking (a FIFO or a device in its place never stalls the start) and checked with fstat
// before a byte is read, and a file larger than its cap is refused unread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct TextFileRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, NotPermitted, Failed };
    Status status = Status::Failed;
    /// What, where and why; empty when Ok.
    std::string error;
    explicit operator bool() const { return status == Status::Ok; }
};

/// Caps that fit each file's use; every reader names one.
namespace file_cap {
inline constexpr std::size_t kSave = std::size_t{4} << 20;  // about 95,000 building records
inline constexpr std::size_t kConfiguration = std::size_t{4} << 20;  // the shipped one is 28 KB
inline constexpr std::size_t kSettings = std::size_t{64} << 10;      // backend.json: two short texts
inline constexpr std::size_t kStore = std::size_t{1} << 20;          // pending purchases, credited ids
inline constexpr std::size_t kAsset = std::size_t{16} << 20;         // scenes, texts, ad plans
inline constexpr std::size_t kTool = std::size_t{64} << 20;          // a file a developer names
}  // namespace file_cap

/// Reads the file at `path` into `text` when it is a regular file of at most `maxBytes`; `text` is
/// left empty otherwise.
TextFileRead ReadTextFile(const std::string& path, std::string& text, std::size_t maxBytes);
/// The same for binary content (the save file), read straight into bytes.
TextFileRead ReadTextFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);

/// The last bytes (at most `maxBytes`) of the regular file at `path`, under the same rules: for an
/// append-only log whose whole is never needed.
TextFileRead ReadTextFileTail(const std::string& path, std::string& text, std::size_t maxBytes);

}  // namespace qm
