/*
 * Stores callbacks under rising ids and runs each at most once, when a mailbox message brings back
 * its id and result.
 */
#include "platform/headless/PendingRequests.h"

namespace qm {

uint64_t PendingRequests::Add(HttpClient::Callback callback) {
    const uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(callback));
    return id;
}

void PendingRequests::PostCompletion(MainThreadMailbox& mailbox, std::weak_ptr<PendingRequests> requests,
                                     uint64_t id, HttpResult result) {
    // Holding a weak pointer means a queued message does not keep the table alive; lock() comes
    // back empty once the owner has dropped it.
    mailbox.Post([requests = std::move(requests), id, result = std::move(result)] {
        if (const auto alive = requests.lock()) alive->Complete(id, result);
    });
}

void PendingRequests::Complete(uint64_t id, const HttpResult& result) {
    const auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;
    // Taken out first: the callback may start new requests or cancel everything.
    HttpClient::Callback callback = std::move(it->second);
    callbacks_.erase(it);
    if (callback) callback(result);
}

}  // namespace qm
