#pragma once

#include "engine/HttpClient.h"
#include "engine/MainThreadMailbox.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace qm {

/// The callbacks of an HTTP client's open requests, touched on the main thread only, so that user
/// callbacks are never copied, run or destroyed on a worker. Workers post a completion by id; a
/// completion whose request was cancelled, or whose client is gone, finds nothing and is dropped.
class PendingRequests {
public:
    uint64_t Add(HttpClient::Callback callback);
    void Clear() { callbacks_.clear(); }
    size_t Size() const { return callbacks_.size(); }

    /// Safe to call from any thread: only posts into the mailbox.
    static void PostCompletion(MainThreadMailbox& mailbox, std::weak_ptr<PendingRequests> requests,
                               uint64_t id, HttpResult result);

private:
    void Complete(uint64_t id, const HttpResult& result);

    uint64_t nextId_ = 1;
    std::map<uint64_t, HttpClient::Callback> callbacks_;
};

}  // namespace qm
