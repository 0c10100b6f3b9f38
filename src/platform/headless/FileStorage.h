#pragma once

#include "engine/Storage.h"
#include "platform/headless/BackgroundWriter.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// Storage in a directory of the local file system. Files are replaced with AtomicFile::Write (a
/// temporary beside the target, fsync, rename, fsync of the directory), so a crash or a full disk
/// leaves either the old file or the new one, always on the storage's BackgroundWriter thread: one
/// writer orders the writes of a name, and WriteLater keeps the disk out of the caller's frame.
class FileStorage final : public Storage {
public:
    /// Creates the directory when missing; throws std::runtime_error when it cannot.
    explicit FileStorage(std::filesystem::path dataDirectory);

    /// $XDG_DATA_HOME/qm, else $HOME/.local/share/qm, else ./qm-data.
    static std::filesystem::path DefaultDataDirectory();

    std::string DataDirectory() const override { return directory_.string(); }
    std::string PathOf(std::string_view name) const override;
    std::optional<std::string> ReadText(std::string_view name, size_t maxBytes) const override;
    [[nodiscard]] bool WriteText(std::string_view name, std::string_view content) override;
    void WriteLater(std::string_view name, std::string content) override;
    [[nodiscard]] bool Flush(std::string_view name, std::chrono::milliseconds limit) override;
    bool Exists(std::string_view name) const override;
    bool Remove(std::string_view name) override;
    [[nodiscard]] bool Rename(std::string_view from, std::string_view to) override;

private:
    std::filesystem::path Resolve(std::string_view name) const;
    bool EnsureParent(const std::filesystem::path& path) const;

    std::filesystem::path directory_;
    std::unique_ptr<BackgroundWriter> writer_ = std::make_unique<BackgroundWriter>();
};

}  // namespace qm
