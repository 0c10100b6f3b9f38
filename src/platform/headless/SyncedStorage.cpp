#include "platform/headless/SyncedStorage.h"

namespace qm {

bool SyncedStorage::Changed(bool done) {
    if (done && changed_) changed_();
    return done;
}

bool SyncedStorage::WriteText(std::string_view name, std::string_view content) {
    return Changed(inner_.WriteText(name, content));
}

bool SyncedStorage::Remove(std::string_view name) { return Changed(inner_.Remove(name)); }

bool SyncedStorage::Rename(std::string_view from, std::string_view to) { return Changed(inner_.Rename(from, to)); }

void SyncedStorage::WriteLater(std::string_view name, std::string content) {
    inner_.WriteLater(name, std::move(content));
    // Where writes wait for a thread, the copy follows the flush; where they happen at once (the
    // page), it follows now.
    Changed(true);
}

bool SyncedStorage::Flush(std::string_view name, std::chrono::milliseconds limit) {
    return Changed(inner_.Flush(name, limit));
}

}  // namespace qm
