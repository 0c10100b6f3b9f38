/*
 * Queues analytics lines in memory and turns them into GET requests whose URL carries a whole
 * batch. Add puts a line at the back, Pump decides whether a batch is due, and Send takes lines
 * off the front; the answer to the request then settles the counters. Add and Pump compare their
 * times with each other, so both must be given the same clock.
 */
#include "services/AnalyticsPoster.h"

#include "state/Config.h"
#include "state/PercentEncode.h"

#include "engine/Log.h"

#include <algorithm>

namespace qm {

AnalyticsPoster::AnalyticsPoster(HttpClient& http, std::string backendUrl)
    : http_(http), backendUrl_(std::move(backendUrl)), state_(std::make_shared<State>()) {
    // The shared state points back at this object's counters, so a late answer can tell whether
    // they still exist.
    state_->sent = &sent_;
    state_->dropped = &dropped_;
}

AnalyticsPoster::~AnalyticsPoster() {
    // An answer that arrives from here on finds null and skips the counting instead of writing
    // into a destroyed object.
    state_->sent = nullptr;
    state_->dropped = nullptr;
}

void AnalyticsPoster::Add(std::string line, double now) {
    if (waiting_.empty()) oldest_ = now;
    waiting_.push_back(std::move(line));
}

std::string AnalyticsPoster::BatchUrl(const std::vector<std::string>& lines) const {
    std::string body;
    for (const std::string& line : lines) body += line + "\n";
    return backendUrl_ + kEndpoint + "?app=" + PercentEncode(Config::android_game_id) + "&lines=" + PercentEncode(body);
}

void AnalyticsPoster::Pump(double now) {
    if (waiting_.empty() || state_->inFlight) return;
    // With 20 lines waiting, 16 go and 4 stay; 3 lines go only once the oldest time is 5 seconds
    // back.
    if (waiting_.size() >= kBatchLines || now - oldest_ >= kBatchSeconds) Send(std::min(waiting_.size(), kBatchLines));
}

void AnalyticsPoster::Flush() {
    while (!waiting_.empty()) Send(std::min(waiting_.size(), kBatchLines));
}

void AnalyticsPoster::Send(size_t count) {
    std::vector<std::string> batch(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    // The lines leave the queue before the answer is known, so a failed batch is counted but not
    // sent again.
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    const std::string url = BatchUrl(batch);
    // Set before Get, so an answer delivered inside that call still leaves the flag cleared.
    state_->inFlight = true;
    std::shared_ptr<State> state = state_;
    const std::string backend = backendUrl_;
    // Captures the shared state and a copy of the address, not `this`, which may be gone by then.
    http_.Get(url, [state, count, backend](const HttpResult& result) {
        state->inFlight = false;
        const bool ok = !result.networkError && result.status >= 200 && result.status < 300;
        if (ok) {
            if (state->down) LogInfo("analytics: the backend answers again; sending analytics lines");
            state->down = false;
            if (state->sent) *state->sent += count;
            return;
        }
        if (state->dropped) *state->dropped += count;
        if (!state->down)
            LogWarning("analytics: the backend at " + backend + " is down (" +
                       (result.networkError ? result.error : "HTTP " + std::to_string(result.status)) +
                       "); analytics lines are dropped until it answers (they stay in analytics.log)");
        state->down = true;
    });
}

}  // namespace qm
