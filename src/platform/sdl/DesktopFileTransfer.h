#pragma once
// The desktop's save transfer. An export is a new file in the downloads folder ($XDG_DOWNLOAD_DIR,
// else ~/Downloads, else the data directory), named with the local date and time and never written
// over an existing one. An import is a file the player drops on the window while the game asks for
// one: SDL reports the drop, so no file dialog program is started.

#include "platform/sdl/WindowFileTransfer.h"

#include <filesystem>

namespace qm {

class DesktopFileTransfer final : public WindowFileTransfer {
public:
    DesktopFileTransfer(MainThreadMailbox& mailbox, std::string dataDirectory)
        : WindowFileTransfer(mailbox), dataDirectory_(std::move(dataDirectory)) {}

    void Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
               std::function<void(Offered)> done) override;
    Way way() const override { return Way::Drop; }
    void Dropped(const std::string& path) override;

    /// The folder an export goes to, from the environment as it is now.
    std::filesystem::path DownloadFolder() const;
    /// Writes `bytes` as a new file in `folder`, named by DownloadName; its path, or empty with `error`.
    static std::filesystem::path WriteNew(const std::filesystem::path& folder, std::string_view stem,
                                          std::string_view extension, std::span<const uint8_t> bytes,
                                          std::string& error);

private:
    std::string dataDirectory_;
};

}  // namespace qm
