#pragma once
// Sends analytics lines to the backend in batches ("analytics.php?app=...&lines=..."): a batch goes
// when enough lines wait or the oldest has waited long enough, one request at a time, so a frame
// never waits on the network. When the backend is down the batch is dropped, with one log line per
// outage; the lines stay in the local log.

#include "engine/HttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class AnalyticsPoster {
public:
    static constexpr size_t kBatchLines = 16;
    static constexpr double kBatchSeconds = 5;
    static constexpr const char* kEndpoint = "analytics.php";

    AnalyticsPoster(HttpClient& http, std::string backendUrl);
    ~AnalyticsPoster();
    AnalyticsPoster(const AnalyticsPoster&) = delete;
    AnalyticsPoster& operator=(const AnalyticsPoster&) = delete;

    void Add(std::string line, double now);
    /// Sends a batch when one is due; `now` is real seconds.
    void Pump(double now);
    /// Sends whatever waits (quitting).
    void Flush();

    size_t Waiting() const { return waiting_.size(); }
    size_t Sent() const { return sent_; }
    size_t Dropped() const { return dropped_; }
    bool InFlight() const { return state_->inFlight; }

    std::string BatchUrl(const std::vector<std::string>& lines) const;

private:
    struct State {
        bool inFlight = false;
        bool down = false;
        size_t* sent = nullptr;
        size_t* dropped = nullptr;
    };
    void Send(size_t count);

    HttpClient& http_;
    std::string backendUrl_;
    std::vector<std::string> waiting_;
    double oldest_ = 0;
    size_t sent_ = 0;
    size_t dropped_ = 0;
    // Shared with the callbacks of requests in flight, which may answer after the poster is gone.
    std::shared_ptr<State> state_;
};

}  // namespace qm
