/*
 * Hands the caller sole ownership of a new DesktopFileTransfer, moving the directory string into
 * it.
 */
#include "platform/sdl/WindowFileTransfer.h"

#include "platform/sdl/DesktopFileTransfer.h"

namespace qm {

std::unique_ptr<WindowFileTransfer> MakeWindowFileTransfer(MainThreadMailbox& mailbox, std::string dataDirectory) {
    return std::make_unique<DesktopFileTransfer>(mailbox, std::move(dataDirectory));
}

}  // namespace qm
