#pragma once
// The window front end's save transfer: on the desktop the downloads folder and a file dropped on
// the window (DesktopFileTransfer, made by WindowFileTransfer.cpp here); the web build links its own
// maker, the browser's download and file chooser.

#include <memory>
#include <string>

#include "engine/FileTransfer.h"
#include "engine/MainThreadMailbox.h"

namespace qm {

class WindowFileTransfer : public FileTransfer {
public:
    /// A file dropped on the window (SDL_DROPFILE); taken only while a choice is asked for.
    virtual void Dropped(const std::string& path) = 0;

protected:
    using FileTransfer::FileTransfer;
};

/// `dataDirectory` is where an export goes when the machine has no downloads folder.
std::unique_ptr<WindowFileTransfer> MakeWindowFileTransfer(MainThreadMailbox& mailbox, std::string dataDirectory);

}  // namespace qm
