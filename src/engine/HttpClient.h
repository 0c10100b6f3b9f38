#pragma once

#include "engine/HttpResult.h"

#include <chrono>
#include <functional>
#include <string>

namespace qm {

/// Asynchronous HTTP GET. Requests are made on the main thread and their callbacks run on the main
/// thread only, from MainThreadMailbox::DeliverCompleted at the start of a frame, never from inside Get.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;

    /// Starts a GET of url exactly as given (nothing is escaped). The callback runs once, unless the
    /// request is cancelled first.
    virtual void Get(const std::string& url, Callback callback) = 0;

    /// Limit for the whole transfer of requests started from now on; zero means no limit.
    virtual void SetTimeout(std::chrono::milliseconds timeout) = 0;
    virtual std::chrono::milliseconds Timeout() const = 0;

    /// Drops every request whose callback has not run yet, including finished ones still waiting in
    /// the mailbox; their callbacks never run. Used on shutdown and scene teardown.
    virtual void CancelAll() = 0;

    /// Requests whose callbacks have not run and were not cancelled.
    virtual size_t PendingCount() const = 0;
};

}  // namespace qm
