// The web build's BackgroundWriter: a page has no threads to spare (no SharedArrayBuffer without
// special headers), so each file is written at once on the main thread, into the page's in-memory
// folder, which SyncedStorage then copies to IndexedDB. The interface and its outcomes stay the
// desktop's: Flush reports whether the last write of a file reached the folder.
#include "platform/headless/BackgroundWriter.h"

#include <iostream>

#include "data/AtomicFile.h"

namespace qm {

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::Queue(const std::filesystem::path& path, std::string content) {
    std::string error;
    const bool ok = AtomicFile::Write(path, content, error);
    if (!ok) std::cerr << "storage: " << error << "\n";
    FileState& state = files_[path];
    state.queued = state.written = nextTicket_++;
    state.ok = ok;
}

BackgroundWriter::Outcome BackgroundWriter::Flush(const std::filesystem::path& path, std::chrono::milliseconds) {
    auto it = files_.find(path);
    return it == files_.end() || it->second.ok ? Outcome::Stored : Outcome::Failed;
}

bool BackgroundWriter::Write(const std::filesystem::path& path, std::string content) {
    Queue(path, std::move(content));
    return Flush(path, std::chrono::milliseconds(0)) == Outcome::Stored;
}

uint64_t BackgroundWriter::Superseded() const { return superseded_; }

}  // namespace qm
