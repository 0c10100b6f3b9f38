#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

/// Work handed to the main thread by other threads (HTTP results, SDK callbacks). Any thread may
/// Post; only the thread that made the mailbox runs the work, in posting order, when it calls
/// DeliverCompleted at the start of a frame.
class MainThreadMailbox {
public:
    MainThreadMailbox();
    MainThreadMailbox(const MainThreadMailbox&) = delete;
    MainThreadMailbox& operator=(const MainThreadMailbox&) = delete;

    void Post(std::function<void()> work);

    /// Runs everything posted before the call. Work posted while it runs (a callback that starts a
    /// new request) waits for the next call, so one frame cannot spin forever. If a callback throws,
    /// the ones after it stay queued for the next call and the exception propagates.
    /// Throws std::logic_error when called from another thread.
    size_t DeliverCompleted();

    size_t PendingCount() const;
    bool IsOwnerThread() const { return std::this_thread::get_id() == owner_; }

private:
    std::thread::id owner_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace qm
