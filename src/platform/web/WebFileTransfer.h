#pragma once
// The page's save transfer: an export is a browser download (page.js's qmDownload), an import the
// file the player picks in the browser's chooser (qmPickSave). page.js writes the picked file into
// the page's memory folder and calls qm_save_handed, which hands it to the game as its choice.

#include "platform/sdl/WindowFileTransfer.h"

namespace qm {

class WebFileTransfer final : public WindowFileTransfer {
public:
    explicit WebFileTransfer(MainThreadMailbox& mailbox);
    ~WebFileTransfer() override;

    void Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
               std::function<void(Offered)> done) override;
    Way way() const override { return Way::Picker; }
    /// The page has no drop on its canvas: files come through the chooser.
    void Dropped(const std::string&) override {}

    /// A file page.js wrote at `path` for the game, named `name` on the player's machine. Taken as
    /// the answer to Choose; when none is asked for, the game is asked to import (importAsked).
    void Handed(const std::string& path, const std::string& name);
    /// The page's one transfer, for page.js's call; null before it is made.
    static WebFileTransfer* Current() { return current_; }

private:
    void OnChoose() override;
    void Deliver();

    std::string handedPath_;
    std::string handedName_;
    static inline WebFileTransfer* current_ = nullptr;
};

}  // namespace qm
