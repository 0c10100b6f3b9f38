// The web build's save transfer: the browser's download and file chooser.
#include "platform/sdl/WindowFileTransfer.h"

#include "platform/web/WebFileTransfer.h"

namespace qm {

std::unique_ptr<WindowFileTransfer> MakeWindowFileTransfer(MainThreadMailbox& mailbox, std::string) {
    return std::make_unique<WebFileTransfer>(mailbox);
}

}  // namespace qm
