#pragma once
// HTTP GET in the browser, through emscripten's fetch (the browser's own, asynchronous, on the main
// thread): there is no libcurl and no worker thread in the page. Answers go through the mailbox like
// the desktop client's, so they run at the start of the next frame.

#include <string>

#include "platform/headless/MailboxHttpClient.h"

namespace qm {

class FetchHttpClient final : public MailboxHttpClient {
public:
    explicit FetchHttpClient(MainThreadMailbox& mailbox) : MailboxHttpClient(mailbox) {}

    void Get(const std::string& url, Callback callback) override;
};

}  // namespace qm
