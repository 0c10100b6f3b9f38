#pragma once
// What the HTTP clients that answer on the main thread at once or from the browser share: the open
// requests' callbacks (answered through the mailbox) and the timeout of requests started from now.

#include <chrono>
#include <memory>

#include "engine/HttpClient.h"
#include "engine/MainThreadMailbox.h"
#include "platform/headless/PendingRequests.h"

namespace qm {

class MailboxHttpClient : public HttpClient {
public:
    explicit MailboxHttpClient(MainThreadMailbox& mailbox) : mailbox_(mailbox) {}

    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const override { return timeout_; }
    void CancelAll() override { pending_->Clear(); }
    size_t PendingCount() const override { return pending_->Size(); }

protected:
    MainThreadMailbox& mailbox_;
    std::shared_ptr<PendingRequests> pending_ = std::make_shared<PendingRequests>();
    std::chrono::milliseconds timeout_{0};
};

}  // namespace qm
