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
    explicit PathFileTransfer(MainThreadMailbox& mailbox) : FileTransfer(mailbox) {}

    void Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
               std::function<void(Offered)> done) override;
    Way way() const override { return Way::Script; }

    /// The driver's commands; an error text, empty when the game was asked.
    std::string ExportTo(const std::string& path);
    std::string ImportFrom(const std::string& path);

private:
    void OnChoose() override;
    void Deliver();

    std::string exportPath_;
    std::string importPath_;
};

}  // namespace qm
