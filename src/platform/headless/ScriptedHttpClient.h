#pragma once

#include "platform/headless/PendingRequests.h"

#include "engine/HttpClient.h"
#include "engine/MainThreadMailbox.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace qm {

/// An HTTP client without a network, for tests and offline headless runs: every GET is answered at
/// once from the scripted answers (the longest matching URL prefix wins) or, with none matching, as a
/// network error. Answers still go through the mailbox, so they arrive at the next frame's delivery.
class ScriptedHttpClient final : public HttpClient {
public:
    explicit ScriptedHttpClient(MainThreadMailbox& mailbox) : mailbox_(mailbox) {}

    void Respond(std::string urlPrefix, HttpResult result);
    /// Every URL requested, in order.
    const std::vector<std::string>& Requests() const { return requests_; }

    void Get(const std::string& url, Callback callback) override;
    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const override { return timeout_; }
    void CancelAll() override { pending_->Clear(); }
    size_t PendingCount() const override { return pending_->Size(); }

private:
    struct Answer {
        std::string prefix;
        HttpResult result;
    };

    MainThreadMailbox& mailbox_;
    std::shared_ptr<PendingRequests> pending_ = std::make_shared<PendingRequests>();
    std::vector<Answer> answers_;
    std::vector<std::string> requests_;
    std::chrono::milliseconds timeout_{0};
};

}  // namespace qm
