#pragma once
// A video network the test answers by hand. Answers wait in the fake's own mailbox until the test
// delivers them between frames (Deliver), as a real SDK's wait for the start of a frame; unlike the
// local network, a released video still hears them, so the controller must drop them itself.

#include "engine/MainThreadMailbox.h"
#include "engine/RewardedVideoService.h"

#include <map>

namespace qm::test {

class FakeVideoService final : public RewardedVideoService {
public:
    /// Runs the answers posted so far.
    void Deliver() { mailbox_.DeliverCompleted(); }

    std::map<VideoId, Listener> loads;
    std::map<VideoId, bool> loaded;
    int shows = 0;
    int releases = 0;
    VideoId lastLoad = 0;

    void Initialize(std::function<void()> done) override {
        mailbox_.Post([this, done] {
            initialized_ = true;
            done();
        });
    }
    bool IsInitialized() const override { return initialized_; }
    VideoId Load(const std::string&, Listener listener) override {
        lastLoad = next_++;
        loads[lastLoad] = std::move(listener);
        return lastLoad;
    }
    bool IsLoaded(VideoId id) const override {
        auto it = loaded.find(id);
        return it != loaded.end() && it->second;
    }
    bool Show(VideoId id) override {
        if (!IsLoaded(id)) return false;
        loaded[id] = false;
        ++shows;
        return true;
    }
    void Release(VideoId) override { ++releases; }
    void SetPresenter(RewardedVideoPresenter*) override {}
    void Advance(double) override {}

    // Answers, delivered at the start of the next frame.
    void AnswerLoaded(VideoId id) {
        mailbox_.Post([this, id] {
            loaded[id] = true;
            if (loads[id].loaded) loads[id].loaded();
        });
    }
    void AnswerFailed(VideoId id) {
        mailbox_.Post([this, id] { loads[id].failedToLoad("no fill"); });
    }
    void AnswerEarned(VideoId id) {
        mailbox_.Post([this, id] { loads[id].earned(); });
    }
    void AnswerClosed(VideoId id) {
        mailbox_.Post([this, id] { loads[id].closed(); });
    }

private:
    MainThreadMailbox mailbox_;
    bool initialized_ = false;
    VideoId next_ = 1;
};

}  // namespace qm::test
