#pragma once
// The analytics events the battle reports. Owned here, below the analytics manager
// (services/AnalyticsManager), which fills it in and registers as its world's one.

#include <string>

namespace qm {

class AnalyticsCues {
public:
    virtual ~AnalyticsCues() = default;

    virtual void LogEvent(const std::string& eventName, const std::string& parameter, double value) = 0;
    /// `screen` as the current screen; the social log gets the active scene's name.
    virtual void SetScreen(const std::string& screen) = 0;
};

}  // namespace qm
