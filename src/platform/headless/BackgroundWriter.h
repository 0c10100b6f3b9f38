#pragma once
// One thread, named "qm-save", that replaces files with AtomicFile::Write, so that a frame never waits
// for the disk. Each file keeps only its latest content: a snapshot queued while an older one of the
// same file waits is replaced by it (the older one is never written). The thread starts with the
// first write and, when the writer is destroyed, writes what is still queued before it ends.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace qm {

class BackgroundWriter {
public:
    BackgroundWriter() = default;
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    ~BackgroundWriter();

    /// Queues `content` as the next content of `path` and returns at once.
    void Queue(const std::filesystem::path& path, std::string content);
    enum class Outcome { Stored, Failed, TimedOut };
    /// Waits until the content last queued for `path` is written, at most `limit`: Stored when it is
    /// on the disk (or nothing was ever queued), Failed when its write failed (logged by the thread).
    Outcome Flush(const std::filesystem::path& path, std::chrono::milliseconds limit);
    /// Queues `content` and waits, without limit, for it to be written; true when it is on the disk.
    bool Write(const std::filesystem::path& path, std::string content);

    /// Snapshots that were replaced by a newer one before they were begun; for tests.
    uint64_t Superseded() const;

private:
    struct FileState {
        uint64_t queued = 0;   // the ticket of the content last queued
        uint64_t written = 0;  // the ticket of the content last written (or failed)
        bool ok = true;        // whether that write reached the disk
    };
    struct Snapshot {
        std::string content;
        uint64_t ticket = 0;
    };

    void Run();
    Outcome WaitWritten(std::unique_lock<std::mutex>& lock, const std::filesystem::path& path, uint64_t ticket,
                        std::chrono::steady_clock::time_point deadline);

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // something queued, or stop
    std::condition_variable written_;  // a batch was written
    std::map<std::filesystem::path, Snapshot> pending_;
    std::map<std::filesystem::path, FileState> files_;
    uint64_t nextTicket_ = 1;
    uint64_t superseded_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace qm
