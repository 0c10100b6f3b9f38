#pragma once

#include "platform/headless/PendingRequests.h"

#include "engine/HttpClient.h"
#include "engine/MainThreadMailbox.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace qm {

/// HTTP GET through libcurl: one worker thread drives every transfer at once (a slow statistics
/// request does not hold up the settings download) and posts each result into the mailbox.
/// Only http and https are fetched. Redirects are followed at most three times and only to the scheme,
/// host and port of the URL asked for (the query carries the player's id); any other is a network error.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        /// The platform's own limit for a whole transfer; zero means none. A stalled backend must not
        /// hold the loading screen for long: the settings download has the same overall limit.
        std::chrono::milliseconds timeout{10'000};
        /// A backend that does not even accept the connection is given up on sooner.
        std::chrono::milliseconds connectTimeout{5'000};
        /// A larger body fails the request as a network error instead of filling memory.
        size_t maxBodyBytes = size_t{32} << 20;
    };

    explicit CurlHttpClient(MainThreadMailbox& mailbox) : CurlHttpClient(mailbox, Options{}) {}
    CurlHttpClient(MainThreadMailbox& mailbox, Options options);
    /// Cancels everything and joins the worker; in-flight transfers are aborted, not awaited.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, Callback callback) override;
    void SetTimeout(std::chrono::milliseconds timeout) override { options_.timeout = timeout; }
    std::chrono::milliseconds Timeout() const override { return options_.timeout; }
    void CancelAll() override;
    size_t PendingCount() const override { return pending_->Size(); }

    /// Blocks until every transfer started so far has finished with its result in the mailbox, or was
    /// cancelled. False when limit passes first. Lets a deterministic run fix the frame a result lands on.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

    struct Transfer;  // one transfer on the worker; defined with the worker

private:
    struct Job {
        uint64_t id;
        uint64_t generation;
        std::string url;
        Options options;
    };

    void Run();
    void Wake();
    void Finished(size_t count);

    MainThreadMailbox& mailbox_;
    Options options_;
    std::shared_ptr<PendingRequests> pending_ = std::make_shared<PendingRequests>();
    void* multi_ = nullptr;  // CURLM*, kept out of this header

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Job> queued_;
    uint64_t generation_ = 0;
    size_t outstanding_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace qm
