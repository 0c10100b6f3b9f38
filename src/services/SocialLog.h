#pragma once
// Our stand-in for the social SDK's event log: initialisation completes on the next delivery of the
// main-thread mailbox (a frame later), and every event after it is appended as a JSON line to
// "social.log" in the data directory.

#include "engine/MainThreadMailbox.h"
#include "engine/SocialEventLog.h"
#include "engine/Storage.h"

#include <memory>

namespace qm {

class SocialLog final : public SocialEventLog {
public:
    static constexpr const char* kFileName = "social.log";

    SocialLog(MainThreadMailbox& mailbox, Storage& storage);
    ~SocialLog() override;
    SocialLog(const SocialLog&) = delete;
    SocialLog& operator=(const SocialLog&) = delete;

    bool IsInitialized() const override { return *initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, const std::vector<Parameter>& parameters) override;

    int EventCount() const { return events_; }

private:
    void Append(const std::string& line);

    MainThreadMailbox& mailbox_;
    Storage& storage_;
    // Shared with the posted completion, which may run after this log is gone.
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initStarted_ = false;
    int events_ = 0;
};

}  // namespace qm
