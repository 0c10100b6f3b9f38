#pragma once
// A rewarded-video ad SDK: it starts up, loads one video per request for an ad unit and shows it.
// Every answer (start-up done, loaded, failed to load, reward earned, closed) reaches the caller on
// the main thread through the mailbox at the start of a later frame, never inside the call that
// asked. A video plays once; a new one needs a new load.

#include <cstdint>
#include <functional>
#include <string>

namespace qm {

/// What the player sees while a video plays: the game puts up a modal overlay for it. `finished`
/// must be called once, with true when the video ran to its end and false when it was closed early.
class RewardedVideoPresenter {
public:
    struct Video {
        std::string title;
        std::string tagline;
        float seconds = 0;
    };

    virtual ~RewardedVideoPresenter() = default;
    virtual void Present(const Video& video, std::function<void(bool watchedToEnd)> finished) = 0;
};

class RewardedVideoService {
public:
    using VideoId = uint64_t;

    /// The four events of one load. Each runs at most once per video, "closed" after "earned".
    struct Listener {
        std::function<void()> loaded;
        std::function<void(const std::string& reason)> failedToLoad;
        std::function<void()> earned;
        std::function<void()> closed;
    };

    virtual ~RewardedVideoService() = default;

    /// Starts the SDK; `done` runs once start-up has completed. Loads before that fail.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;

    /// Requests a video for `adUnit`; the listener hears how it ends.
    virtual VideoId Load(const std::string& adUnit, Listener listener) = 0;
    /// The video is loaded and has not been shown yet.
    virtual bool IsLoaded(VideoId id) const = 0;
    /// Plays a loaded video through the presenter (or unseen for its length when there is none);
    /// false, and nothing happens, when it is not loaded.
    virtual bool Show(VideoId id) = 0;
    /// Forgets the video: its answers still on the way are dropped.
    virtual void Release(VideoId id) = 0;

    /// The surface videos play on; null: none. The presenter must outlive its registration.
    virtual void SetPresenter(RewardedVideoPresenter* presenter) = 0;

    /// The front end's clock: `realSeconds` of real time have passed. Answers that fall due are
    /// posted to the mailbox.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace qm
