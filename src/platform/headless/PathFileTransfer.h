#pragma once
// The headless front end's file transfer: the driver names the paths. `export-save PATH` makes the
// next file handed out go to PATH (replaced atomically); `import-save PATH` hands PATH in as the
// player's choice. Each starts the game's own transfer, as its control in the settings would.

#include "engine/FileTransfer.h"
#include "engine/MainThreadMailbox.h"

#include <string>

namespace qm {

class PathFileTransfer final : public FileTransfer {
public:
    explicit PathFileTransfer(MainThreadMailbox& mailbox) : mailbox_(mailbox) {}

    void Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
               std::function<void(Offered)> done) override;
    void Choose(std::size_t maxBytes, std::function<void(Chosen)> chosen) override;
    void StopChoosing() override { chosen_ = nullptr; }
    bool Choosing() const override { return static_cast<bool>(chosen_); }
    Way way() const override { return Way::Script; }

    /// The driver's commands; an error text, empty when the game was asked.
    std::string ExportTo(const std::string& path);
    std::string ImportFrom(const std::string& path);

private:
    void Deliver();

    MainThreadMailbox& mailbox_;
    std::string exportPath_;
    std::string importPath_;
    std::size_t maxBytes_ = 0;
    std::function<void(Chosen)> chosen_;
};

}  // namespace qm
