#pragma once
// A social SDK's event log: it must be initialised before it takes events, and initialisation
// completes later, on the main thread through the mailbox, never inside Init.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace qm {

class SocialEventLog {
public:
    struct Parameter {
        std::string key;
        std::variant<std::string, double> value;
    };

    virtual ~SocialEventLog() = default;

    virtual bool IsInitialized() const = 0;
    /// Starts initialisation; `done` runs once it has completed (from the mailbox).
    virtual void Init(std::function<void()> done) = 0;
    /// Reports the app as activated.
    virtual void ActivateApp() = 0;
    /// Ignored (logged) before initialisation has completed.
    virtual void LogAppEvent(const std::string& eventName, const std::vector<Parameter>& parameters) = 0;
};

}  // namespace qm
