/*
 * Presents a timed video card and reports whether it was watched to the end. Present starts the
 * countdown and stops game time, Update advances it, and Finish hides the panel, restores the
 * speed and calls back. Running out, closing, being replaced by another video and being destroyed
 * all end in Finish.
 */
#include "services/VideoOverlay.h"

#include "battle/Game.h"
#include "data/TextFormat.h"
#include "services/AdController.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "data/Localization.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cmath>

namespace qm {
namespace {

constexpr float kPulseAmount = 0.04f;
constexpr float kPulsePerSecond = 1.5f;

void Write(const Handle<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

}  // namespace

// A copy starts unregistered and idle.
void VideoOverlay::Awake() {
    world().RegisterSingle(this);
    if (SceneObject* p = panel.Get()) p->SetActive(false);
    if (AdController* ads = world().Single<AdController>(); ads && ads->service()) {
        ads->service()->SetPresenter(this);
        registered_ = true;
    }
}

void VideoOverlay::OnDestroy() {
    if (IsPlaying()) Finish(false);
    world().UnregisterSingle(this);
    // An overlay that never became the presenter must not clear the one that is set.
    if (!registered_) return;
    if (AdController* ads = world().Single<AdController>(); ads && ads->service()) ads->service()->SetPresenter(nullptr);
}

void VideoOverlay::Present(const Video& video, std::function<void(bool)> finished) {
    // A video still playing ends as unwatched first, so its callback is answered before it is
    // replaced.
    if (IsPlaying()) Finish(false);
    finished_ = std::move(finished);
    seconds_ = video.seconds;
    secondsLeft_ = video.seconds;
    playedSeconds_ = 0;
    Write(textTitle, video.title);
    Write(textTagline, video.tagline);
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    world().time().timeScale = 0;
    Refresh();
}

void VideoOverlay::Update() {
    if (!IsPlaying()) return;
    // Game time stands still under the video, whatever presses the speed key.
    world().time().timeScale = 0;
    // Scaled time would stand still here, since timeScale is 0.
    const float dt = time().unscaledDeltaTime;
    playedSeconds_ += dt;
    secondsLeft_ -= dt;
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        Finish(true);
        return;
    }
    Refresh();
}

void VideoOverlay::Refresh() {
    // Rounded up: 4.2 seconds left reads 5, and 0 is not shown while time remains.
    Write(textCountdown, TrFormat("Reward in {0} s", {std::to_string(static_cast<int>(std::ceil(secondsLeft_)))}));
    // With 4 of 10 seconds left the bar is at 0.6; a video of no length counts as full, which
    // avoids dividing by zero.
    if (Image* fill = progress.Get()) fill->SetFillAmount(seconds_ > 0 ? 1 - secondsLeft_ / seconds_ : 1.0f);
    if (SceneObject* c = card.Get()) {
        // 6.2831853 is a full turn in radians, so the card swings between 0.96 and 1.04 of its
        // size 1.5 times a second.
        const float s = 1 + kPulseAmount * std::sin(playedSeconds_ * kPulsePerSecond * 6.2831853f);
        c->SetLocalScale({s, s, 1});
    }
}

void VideoOverlay::Close() {
    if (IsPlaying()) Finish(false);
}

void VideoOverlay::Finish(bool watchedToEnd) {
    if (SceneObject* p = panel.Get()) p->SetActive(false);
    const Game* game = world().Single<Game>();
    world().time().timeScale = game ? static_cast<float>(game->timeScale) : 1.0f;
    // Moved out and cleared before the call, so a callback that presents the next video does not
    // have its new function wiped.
    auto finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(watchedToEnd);
}

}  // namespace qm
