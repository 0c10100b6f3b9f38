#pragma once
// Our analytics service: every event becomes one JSON line appended to "analytics.log" in the data
// directory (time, user id, screen, event, parameter, value), so the record survives a crash; with a
// backend the lines are also sent to it in batches (AnalyticsPoster). The last events are kept for
// the state dump.

#include "engine/AnalyticsService.h"
#include "engine/Storage.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class AnalyticsPoster;
class HttpClient;

class AnalyticsLog final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.log";
    static constexpr size_t kRecentEvents = 50;

    struct Event {
        std::string name;
        std::optional<std::string> parameter;
        std::optional<double> value;
    };

    explicit AnalyticsLog(Storage& storage);
    ~AnalyticsLog() override;
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    /// Sends the lines to this backend too (empty: none).
    void SetBackend(HttpClient& http, const std::string& backendUrl);
    /// The batch heartbeat, once a frame; `now` is real seconds.
    void Pump(double now);
    /// Sends what waits, when quitting.
    void Flush();
    /// The real clock the lines are queued with.
    void SetNow(double now) { now_ = now; }

    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void LogLogin() override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const std::string& parameter, double value) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;

    const std::deque<Event>& recent() const { return recent_; }
    const std::string& screen() const { return screen_; }
    const std::string& userId() const { return userId_; }
    const AnalyticsPoster* poster() const { return poster_.get(); }

    /// The JSON line of one event (no newline); every text escaped.
    std::string Line(const Event& event, const std::string& time) const;

private:
    void Write(Event event);

    Storage& storage_;
    std::unique_ptr<AnalyticsPoster> poster_;
    bool enabled_ = false;
    bool writeFailed_ = false;
    std::string userId_;
    std::string screen_;
    double now_ = 0;
    std::deque<Event> recent_;
};

}  // namespace qm
