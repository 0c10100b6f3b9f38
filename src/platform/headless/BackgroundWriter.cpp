/*
 * Callers hand over file contents under one mutex, and a thread started on first use writes them
 * in batches. Each queued content gets a rising ticket, and Run records per file the last ticket
 * it finished. Flush and Write sleep until that number reaches the ticket they wait for. The mutex
 * is free while the disk is busy, so queueing goes on during a batch.
 */
#include "platform/headless/BackgroundWriter.h"

#include "data/AtomicFile.h"

#include <iostream>
#include <pthread.h>
#include <utility>
#include <vector>

namespace qm {

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::Queue(const std::filesystem::path& path, std::string content) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        const uint64_t ticket = nextTicket_++;
        // try_emplace keeps an existing entry, so fresh is false exactly when an unwritten
        // snapshot of this path still waits. If tickets 4 and 5 are queued before the thread
        // wakes, only 5 stays and superseded_ grows by one.
        const auto [entry, fresh] = pending_.try_emplace(path);
        if (!fresh) ++superseded_;
        entry->second = Snapshot{std::move(content), ticket};
        files_[path].queued = ticket;
    }
    wake_.notify_one();
}

BackgroundWriter::Outcome BackgroundWriter::Flush(const std::filesystem::path& path, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const auto found = files_.find(path);
    if (found == files_.end()) return Outcome::Stored;
    return WaitWritten(lock, path, found->second.queued, std::chrono::steady_clock::now() + limit);
}

bool BackgroundWriter::Write(const std::filesystem::path& path, std::string content) {
    Queue(path, std::move(content));
    std::unique_lock lock(mutex_);
    return WaitWritten(lock, path, files_[path].queued, std::chrono::steady_clock::time_point::max()) ==
           Outcome::Stored;
}

uint64_t BackgroundWriter::Superseded() const {
    std::lock_guard lock(mutex_);
    return superseded_;
}

BackgroundWriter::Outcome BackgroundWriter::WaitWritten(std::unique_lock<std::mutex>& lock,
                                                        const std::filesystem::path& path, uint64_t ticket,
                                                        std::chrono::steady_clock::time_point deadline) {
    // The reference survives the waits below, which release the mutex: a std::map does not move
    // its nodes, and nothing here erases from files_.
    const FileState& state = files_[path];
    // A newer snapshot may have replaced the awaited one, so waiting for ticket 4 also ends when 5
    // is written.
    const auto done = [&] { return state.written >= ticket; };
    if (deadline == std::chrono::steady_clock::time_point::max()) {
        written_.wait(lock, done);
    } else if (!written_.wait_until(lock, deadline, done)) {
        return Outcome::TimedOut;
    }
    return state.ok ? Outcome::Stored : Outcome::Failed;
}

void BackgroundWriter::Run() {
    pthread_setname_np(pthread_self(), "qm-save");
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopped, with everything written
        std::map<std::filesystem::path, Snapshot> batch;
        batch.swap(pending_);
        lock.unlock();
        std::vector<std::pair<uint64_t, bool>> results;
        results.reserve(batch.size());
        for (const auto& [path, snapshot] : batch) {
            std::string error;
            const bool ok = AtomicFile::Write(path, snapshot.content, error);
            if (!ok) std::cerr << "storage: " << error << "\n";
            results.emplace_back(snapshot.ticket, ok);
        }
        lock.lock();
        size_t i = 0;
        // The batch has not changed since it was written, so this walk has the same order and
        // results[i] belongs to this path.
        for (const auto& [path, snapshot] : batch) {
            FileState& state = files_[path];
            state.written = results[i].first;
            state.ok = results[i].second;
            ++i;
        }
        written_.notify_all();
    }
}

}  // namespace qm
