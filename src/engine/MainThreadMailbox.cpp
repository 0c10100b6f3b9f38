/*
 * Passes closures from posting threads to the thread that built the mailbox, through a vector
 * guarded by a mutex. Delivery takes the whole queue in one swap, so the lock is held only
 * briefly.
 */
#include "engine/MainThreadMailbox.h"

#include <stdexcept>

namespace qm {

// The constructing thread becomes the owner for good, so build the mailbox on the main thread.
MainThreadMailbox::MainThreadMailbox() : owner_(std::this_thread::get_id()) {}

void MainThreadMailbox::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

size_t MainThreadMailbox::DeliverCompleted() {
    if (!IsOwnerThread()) {
        throw std::logic_error("MainThreadMailbox::DeliverCompleted called off the main thread");
    }
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Run without the lock: callbacks post new work and workers must not stall behind a slow callback.
    for (size_t i = 0; i < batch.size(); ++i) {
        try {
            batch[i]();
        } catch (...) {
            std::lock_guard lock(mutex_);
            // The remaining work goes ahead of anything posted meanwhile, which keeps posting
            // order. If the second of three callbacks throws, only the third is queued again; the
            // second is not retried.
            queue_.insert(queue_.begin(),
                          std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                          std::make_move_iterator(batch.end()));
            throw;
        }
    }
    return batch.size();
}

size_t MainThreadMailbox::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace qm
