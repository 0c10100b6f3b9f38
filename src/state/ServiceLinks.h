#pragma once
// Subsystems that start-up reports to but does not own: analytics, sound and the localisation
// lookup. Each hook is optional; its subsystem sets it while it exists. Unset hooks are skipped.

#include <functional>
#include <string>

namespace qm {

struct ServiceLinks {
    std::function<void(const std::string& eventName)> logEvent;
    std::function<void(const std::string& eventName, const std::string& parameter, double value)>
        logEventParameter;
    /// Reports the active scene as the current screen.
    std::function<void()> setCurrentScreen;
    /// Makes the music for quiet periods audible.
    std::function<void()> playQuietMusic;
    std::function<void(const std::string& localeCode)> setLocale;
};

}  // namespace qm
