#pragma once
// The analytics service a phone game reports to: events with at most one named parameter, the
// current screen and the user's identity. Calls only record; nothing answers inside them.

#include <string>

namespace qm {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    /// The service's standard login event.
    virtual void LogLogin() = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& parameter, double value) = 0;
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
};

}  // namespace qm
