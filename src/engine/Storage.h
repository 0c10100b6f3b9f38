#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// The app's private data directory. Names are relative to it and checked by CheckedRelativePath:
/// an absolute name or one with ".." throws std::invalid_argument before anything is touched.
/// Contents are bytes; "Text" only says that they travel as std::string.
/// Operations that fail at the file-system level log one line (what, where, why) to standard error
/// and report the failure through their result.
class Storage {
public:
    virtual ~Storage() = default;

    /// The directory itself, without a trailing slash.
    virtual std::string DataDirectory() const = 0;
    /// DataDirectory() + "/" + name, for code that keeps full paths.
    virtual std::string PathOf(std::string_view name) const = 0;

    /// The whole file, or nothing when it does not exist, is no regular file, holds more than maxBytes
    /// or cannot be read (each but a missing file logged). Never blocks on a FIFO or reads a device.
    virtual std::optional<std::string> ReadText(std::string_view name, size_t maxBytes) const = 0;
    /// Replaces the file atomically: a reader sees the old content or the new one, never a mix, and
    /// a failed write leaves the old content in place. False when the new content is not durably stored.
    [[nodiscard]] virtual bool WriteText(std::string_view name, std::string_view content) = 0;
    /// Replaces the file as WriteText does, but the caller need not wait for the disk: a front end
    /// may write it later on a thread of its own, and then writes only the latest content of a name
    /// (a newer one replaces one not yet begun). A failure is logged. A front end without threads
    /// writes at once.
    virtual void WriteLater(std::string_view name, std::string content) = 0;
    /// Waits until the content last given to WriteLater for `name` is durably stored, for at most
    /// `limit`. False, with a logged line, when the limit passed first or that write failed; true
    /// when nothing was given for it.
    [[nodiscard]] virtual bool Flush(std::string_view name, std::chrono::milliseconds limit) = 0;
    virtual bool Exists(std::string_view name) const = 0;
    /// True when a file was removed; false when there was none or it could not be removed.
    virtual bool Remove(std::string_view name) = 0;
    /// Moves from over to, replacing to atomically. False when from is missing or the move failed.
    [[nodiscard]] virtual bool Rename(std::string_view from, std::string_view to) = 0;
};

}  // namespace qm
