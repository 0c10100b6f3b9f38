#pragma once

#include "platform/headless/MailboxHttpClient.h"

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
class ScriptedHttpClient final : public MailboxHttpClient {
public:
    explicit ScriptedHttpClient(MainThreadMailbox& mailbox) : MailboxHttpClient(mailbox) {}

    void Respond(std::string urlPrefix, HttpResult result);
    /// Every URL requested, in order.
    const std::vector<std::string>& Requests() const { return requests_; }

    void Get(const std::string& url, Callback callback) override;

private:
    struct Answer {
        std::string prefix;
        HttpResult result;
    };

    std::vector<Answer> answers_;
    std::vector<std::string> requests_;
};

}  // namespace qm
