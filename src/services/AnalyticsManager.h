#pragma once
// Forwards the game's events to the analytics service and the social SDK's event log. No state of
// its own; one instance lives across scene changes (world().Single<AnalyticsManager>()), a later one removes
// itself. Until the social log has finished starting, events reach the analytics service only.

#include "battle/AnalyticsCues.h"
#include "engine/AnalyticsService.h"
#include "engine/World.h"
#include "engine/Component.h"
#include "engine/SocialEventLog.h"

#include <string>

namespace qm {

class AnalyticsManager final : public ComponentOf<AnalyticsManager>, public AnalyticsCues {
public:

    AnalyticsManager(AnalyticsService& analytics, SocialEventLog& social) : analytics_(&analytics), social_(&social) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LogEvent(const std::string& eventName, const std::string& parameter, double value) override;
    void LogEvent(const std::string& eventName);
    /// The active scene's name as the current screen.
    void SetCurrentScreen();
    /// `screen` as the current screen; the social log gets the active scene's name.
    void SetScreen(const std::string& screen) override;

private:
    void LogScreenToSocial();

    AnalyticsService* analytics_;
    SocialEventLog* social_;
};

}  // namespace qm
