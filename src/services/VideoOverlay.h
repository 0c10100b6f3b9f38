#pragma once
// The modal layer a rewarded video plays on: a full-screen card with the advertiser's title, a
// countdown to the reward and a close button. Game time stands still while it is up; watching to
// the end earns the reward, closing early does not. The countdown runs on real time.

#include "engine/Component.h"
#include "engine/FieldTable.h"
#include "engine/Handle.h"
#include "engine/RewardedVideoService.h"

#include <functional>

namespace qm {

class Image;
class Label;

class VideoOverlay final : public ComponentOf<VideoOverlay>, public RewardedVideoPresenter {
public:
    /// The layer shown while a video plays (its backdrop takes every press).
    ObjectRef panel;
    /// The advertisement's card, which pulses while it plays.
    ObjectRef card;
    Handle<Label> textTitle;
    Handle<Label> textTagline;
    Handle<Label> textCountdown;
    Handle<Image> progress;
    ObjectRef closeButton;

    /// The game scene's overlay, while it exists.

    VideoOverlay() = default;
    /// A copy takes the listed fields.
    VideoOverlay(const VideoOverlay& other) : ComponentOf(other), RewardedVideoPresenter() { CopyFields(*this, other); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Present(const Video& video, std::function<void(bool watchedToEnd)> finished) override;
    /// The close button: ends the video without its reward.
    void Close();

    bool IsPlaying() const { return static_cast<bool>(finished_); }
    float SecondsLeft() const { return secondsLeft_; }

    template <typename V>
    static void Fields(V& v) {
        v.Link("panel", &VideoOverlay::panel);
        v.Link("card", &VideoOverlay::card);
        v.Link("textTitle", &VideoOverlay::textTitle);
        v.Link("textTagline", &VideoOverlay::textTagline);
        v.Link("textCountdown", &VideoOverlay::textCountdown);
        v.Link("progress", &VideoOverlay::progress);
        v.Link("closeButton", &VideoOverlay::closeButton);
    }

private:
    void Finish(bool watchedToEnd);
    void Refresh();

    std::function<void(bool)> finished_;
    float seconds_ = 0;
    float secondsLeft_ = 0;
    float playedSeconds_ = 0;
    bool registered_ = false;
};

}  // namespace qm
