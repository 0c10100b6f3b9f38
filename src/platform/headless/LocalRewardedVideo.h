#pragma once
// The desktop's rewarded-video SDK: no network, but it behaves like one. Start-up and every load
// answer after a latency drawn from the service's own seeded source (so a replay is exact and
// switching ads on leaves the game's draws alone); a shown video plays on the game's overlay and
// earns only when watched to its end. The mode picks the network's mood: "fill" loads, "nofill"
// fails every load, "silent" never answers a load, "late" is a slow network: two loads of three (the
// first, the second, the fourth, ...) load only after the game has stopped waiting (kLateMin to
// kLateMax, beyond the controller's load window), every third in time.

#include "engine/MainThreadMailbox.h"
#include "engine/Random.h"
#include "engine/RewardedVideoService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class LocalRewardedVideo final : public RewardedVideoService {
public:
    enum class Mode { Fill, NoFill, Silent, Late };
    /// Latency ranges in real seconds.
    static constexpr float kStartupMin = 0.2f, kStartupMax = 0.6f;
    static constexpr float kLoadMin = 0.5f, kLoadMax = 2.5f;
    static constexpr float kLateMin = 11.0f, kLateMax = 14.0f;
    /// A video runs kVideoMin to kVideoMax - 1 whole seconds.
    static constexpr int kVideoMin = 5, kVideoMax = 8;

    LocalRewardedVideo(MainThreadMailbox& mailbox, Mode mode, uint64_t seed);
    ~LocalRewardedVideo() override;
    LocalRewardedVideo(const LocalRewardedVideo&) = delete;
    LocalRewardedVideo& operator=(const LocalRewardedVideo&) = delete;

    static std::optional<Mode> ParseMode(std::string_view text);
    static const char* ModeName(Mode mode);
    Mode mode() const { return mode_; }

    void Initialize(std::function<void()> done) override;
    bool IsInitialized() const override { return initialized_; }
    VideoId Load(const std::string& adUnit, Listener listener) override;
    bool IsLoaded(VideoId id) const override;
    bool Show(VideoId id) override;
    void Release(VideoId id) override;
    void SetPresenter(RewardedVideoPresenter* presenter) override { presenter_ = presenter; }
    void Advance(double realSeconds) override;

    /// Videos requested and not released.
    size_t VideoCount() const { return videos_.size(); }

private:
    enum class State { Loading, Loaded, Failed, Playing, Done };
    enum class Answer { Started, Loaded, Failed, Earned, Closed };
    struct Video {
        std::string adUnit;
        Listener listener;
        State state = State::Loading;
    };
    struct Due {
        double at;
        VideoId id;  // 0: start-up
        Answer answer;
    };

    void Schedule(double delay, VideoId id, Answer answer);
    /// Posts the answer; on delivery it reaches the video's listener unless the video was released.
    void Post(VideoId id, Answer answer);
    void Deliver(VideoId id, Answer answer);
    void Finished(VideoId id, bool watchedToEnd);
    RewardedVideoPresenter::Video DrawVideo();

    MainThreadMailbox& mailbox_;
    Mode mode_;
    Random random_;
    double now_ = 0;
    bool initialized_ = false;
    bool starting_ = false;
    std::function<void()> startupDone_;
    std::vector<Due> due_;
    std::map<VideoId, Video> videos_;
    VideoId nextId_ = 1;
    int loads_ = 0;  // late mode: every third load is in time
    RewardedVideoPresenter* presenter_ = nullptr;
    /// Work still in the mailbox checks this before touching the service.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
