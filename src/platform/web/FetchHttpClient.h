#pragma once
// HTTP GET in the browser, through emscripten's fetch (the browser's own, asynchronous, on the main
// thread): there is no libcurl and no worker thread in the page. Answers go through the mailbox like
// the desktop client's, so they run at the start of the next frame.

#include <chrono>
#include <memory>
#include <string>

#include "engine/HttpClient.h"
#include "engine/MainThreadMailbox.h"
#include "platform/headless/PendingRequests.h"

namespace qm {

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(MainThreadMailbox& mailbox) : mailbox_(mailbox) {}

    void Get(const std::string& url, Callback callback) override;
    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const override { return timeout_; }
    void CancelAll() override { pending_->Clear(); }
    size_t PendingCount() const override { return pending_->Size(); }

private:
    MainThreadMailbox& mailbox_;
    std::shared_ptr<PendingRequests> pending_ = std::make_shared<PendingRequests>();
    std::chrono::milliseconds timeout_{0};
};

}  // namespace qm
