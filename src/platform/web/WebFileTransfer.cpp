/*
 * Export and import both end in Answer, but an import can start from either side: the game's
 * choice opens the page's chooser, or a handed file prompts the game to ask. handedPath_ links the
 * two and is set only while Handed runs. The page's call reaches the object through current_.
 */
#include "platform/web/WebFileTransfer.h"

#include "platform/headless/ChosenFile.h"
#include "platform/sdl/DownloadName.h"

#include <emscripten.h>

#include <cstdio>
#include <ctime>

namespace qm {

WebFileTransfer::WebFileTransfer(MainThreadMailbox& mailbox) : WindowFileTransfer(mailbox) { current_ = this; }

WebFileTransfer::~WebFileTransfer() {
    if (current_ == this) current_ = nullptr;
}

void WebFileTransfer::Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
                            std::function<void(Offered)> done) {
    Offered offered;
    offered.where = DownloadName(stem, extension, std::time(nullptr));
    // The slice copies the bytes out of the heap, so the page's download does not depend on the
    // span afterwards.
    offered.ok = EM_ASM_INT(
        {
            if (!Module.qmDownload) return 0;
            Module.qmDownload(HEAPU8.slice($0, $0 + $1), UTF8ToString($2));
            return 1;
        },
        bytes.data(), bytes.size(), offered.where.c_str());
    if (!offered.ok) offered.error = "the page offers no download";
    Answer(std::move(done), std::move(offered));
}

void WebFileTransfer::OnChoose() {
    // Set when importAsked led here from within Handed: the file is already there, so no chooser
    // opens.
    if (!handedPath_.empty()) {
        Deliver();
        return;
    }
    EM_ASM({
        if (Module.qmPickSave) Module.qmPickSave();
    });
}

void WebFileTransfer::Handed(const std::string& path, const std::string& name) {
    handedPath_ = path;
    handedName_ = name;
    if (Choosing()) {
        Deliver();
    } else if (importAsked) {
        importAsked();  // the game asks for a file, which is this one
    }
    // The game must choose before importAsked returns, or the file is deleted here.
    if (!handedPath_.empty()) {  // no one took it
        std::remove(handedPath_.c_str());
        handedPath_.clear();
    }
}

void WebFileTransfer::Deliver() {
    Chosen file = ReadChosenFile(handedPath_, MaxBytes());
    file.name = handedName_;
    std::remove(handedPath_.c_str());
    // Cleared so that Handed does not treat the file as left over.
    handedPath_.clear();
    Answer(std::move(file));
}

}  // namespace qm

// page.js: a file the player picked (or a test handed over), written at `path` in the page's memory.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_save_handed(const char* path, const char* name) {
    if (qm::WebFileTransfer* transfer = qm::WebFileTransfer::Current(); transfer && path && name)
        transfer->Handed(path, name);
}
