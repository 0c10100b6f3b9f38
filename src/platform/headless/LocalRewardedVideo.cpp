/*
 * Plays out rewarded videos on a clock that only Advance moves. Start-up, loads and shows without
 * a presenter put their answers in due_ with a time; Advance posts those that have come due to the
 * mailbox, and Deliver, run from there, changes the video's state and calls its listener. A show
 * with a presenter skips the queue: the presenter reports back to Finished, which posts at once.
 * Answers carry an id, not a pointer, so a released video simply isn't found.
 */
#include "platform/headless/LocalRewardedVideo.h"

#include "engine/Log.h"

#include <algorithm>
#include <iterator>

namespace qm {
namespace {

struct Card {
    const char* title;
    const char* tagline;
};

// The local network's own advertisements: made-up products, drawn per show.
constexpr Card kCards[] = {
    {"Brick Blaster Deluxe", "Smash a thousand walls!"},
    {"Sunny Farm Tycoon", "Grow, harvest, repeat."},
    {"Turbo Kart Rally", "Drift into first place!"},
    {"Puzzle Garden", "Relax with 500 levels."},
};

}  // namespace

LocalRewardedVideo::LocalRewardedVideo(MainThreadMailbox& mailbox, Mode mode, uint64_t seed)
    : mailbox_(mailbox), mode_(mode), random_(seed ^ 0xA11CE5EEDull) {}

// Posted work and the presenter's callback hold their own share of this flag, so they can still
// read it once the service is gone and return before using `this`.
LocalRewardedVideo::~LocalRewardedVideo() { *alive_ = false; }

// The match is exact, case included: "late" is found, "Late" is not. A new mode must join this
// list as well as ModeName.
std::optional<LocalRewardedVideo::Mode> LocalRewardedVideo::ParseMode(std::string_view text) {
    for (Mode m : {Mode::Fill, Mode::NoFill, Mode::Silent, Mode::Late})
        if (text == ModeName(m)) return m;
    return std::nullopt;
}

const char* LocalRewardedVideo::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Fill: return "fill";
        case Mode::NoFill: return "nofill";
        case Mode::Silent: return "silent";
        case Mode::Late: return "late";
    }
    return "fill";
}

void LocalRewardedVideo::Initialize(std::function<void()> done) {
    if (initialized_) {
        // Already started: the answer still comes later, never inside the call.
        std::shared_ptr<bool> alive = alive_;
        mailbox_.Post([alive, done = std::move(done)] {
            if (*alive && done) done();
        });
        return;
    }
    // A call during start-up replaces the stored callback, and the start-up already under way then
    // calls the newer one.
    startupDone_ = std::move(done);
    if (starting_) return;
    starting_ = true;
    Schedule(random_.Range(kStartupMin, kStartupMax), 0, Answer::Started);
}

RewardedVideoService::VideoId LocalRewardedVideo::Load(const std::string& adUnit, Listener listener) {
    const VideoId id = nextId_++;
    videos_[id] = Video{adUnit, std::move(listener), State::Loading};
    // Drawn before the mode is looked at, so a load takes this draw even if it fails or is never
    // answered. Moving it would shift the later draws of a replay.
    const float latency = random_.Range(kLoadMin, kLoadMax);
    if (!initialized_ || adUnit.empty()) {
        Schedule(latency, id, Answer::Failed);
        return id;
    }
    switch (mode_) {
        case Mode::Fill: Schedule(latency, id, Answer::Loaded); break;
        case Mode::NoFill: Schedule(latency, id, Answer::Failed); break;
        case Mode::Silent: break;
        case Mode::Late:
            // Counts 1 and 2 leave a remainder and wait 11 to 14 s; count 3 leaves none and keeps
            // its 0.5 to 2.5 s. Loads refused above don't move the count.
            Schedule(++loads_ % 3 != 0 ? random_.Range(kLateMin, kLateMax) : latency, id, Answer::Loaded);
            break;
    }
    return id;
}

bool LocalRewardedVideo::IsLoaded(VideoId id) const {
    auto it = videos_.find(id);
    return it != videos_.end() && it->second.state == State::Loaded;
}

RewardedVideoPresenter::Video LocalRewardedVideo::DrawVideo() {
    // The card is drawn before the length; swapping the two would change what a given seed shows.
    // The length comes out as 5, 6 or 7 seconds.
    const Card& card = kCards[random_.Range(0, static_cast<int>(std::size(kCards)))];
    return {card.title, card.tagline, static_cast<float>(random_.Range(kVideoMin, kVideoMax))};
}

bool LocalRewardedVideo::Show(VideoId id) {
    auto it = videos_.find(id);
    if (it == videos_.end() || it->second.state != State::Loaded) return false;
    // Set before Present, because Finished ignores a video that isn't playing. It also makes a
    // second Show of the same id return false.
    it->second.state = State::Playing;
    const RewardedVideoPresenter::Video video = DrawVideo();
    // Both answers fall due at the same moment, so the order of these two calls is what puts the
    // reward before the close.
    if (!presenter_) {
        // Nobody to show it to: it plays unseen for its length and counts as watched.
        Schedule(video.seconds, id, Answer::Earned);
        Schedule(video.seconds, id, Answer::Closed);
        return true;
    }
    std::shared_ptr<bool> alive = alive_;
    presenter_->Present(video, [this, alive, id](bool watchedToEnd) {
        if (*alive) Finished(id, watchedToEnd);
    });
    return true;
}

void LocalRewardedVideo::Finished(VideoId id, bool watchedToEnd) {
    auto it = videos_.find(id);
    // A repeated report, or one for a released video, ends here, so a show can't earn twice.
    if (it == videos_.end() || it->second.state != State::Playing) return;
    it->second.state = State::Done;
    if (watchedToEnd) Post(id, Answer::Earned);
    Post(id, Answer::Closed);
}

// Answers still queued for the id stay there and are dropped in Deliver. Ids only count up, so a
// late answer can't reach a newer video.
void LocalRewardedVideo::Release(VideoId id) { videos_.erase(id); }

void LocalRewardedVideo::Schedule(double delay, VideoId id, Answer answer) {
    due_.push_back(Due{now_ + delay, id, answer});
}

void LocalRewardedVideo::Advance(double realSeconds) {
    now_ += realSeconds;
    // Due answers in time order, equal times in scheduling order.
    std::stable_sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    // An answer due exactly now counts as due. With now_ at 1.5, answers at 1.2 and 1.5 are posted
    // and one at 1.9 stays.
    auto end = std::find_if(due_.begin(), due_.end(), [this](const Due& d) { return d.at > now_; });
    std::vector<Due> ready(due_.begin(), end);
    due_.erase(due_.begin(), end);
    for (const Due& d : ready) Post(d.id, d.answer);
}

void LocalRewardedVideo::Post(VideoId id, Answer answer) {
    std::shared_ptr<bool> alive = alive_;
    mailbox_.Post([this, alive, id, answer] {
        if (*alive) Deliver(id, answer);
    });
}

void LocalRewardedVideo::Deliver(VideoId id, Answer answer) {
    if (answer == Answer::Started) {
        // Set before the callback runs, so a Load made inside it is already accepted.
        initialized_ = true;
        starting_ = false;
        if (auto done = std::move(startupDone_)) done();
        return;
    }
    auto it = videos_.find(id);
    if (it == videos_.end()) return;  // released: the caller has given up on it
    Video& video = it->second;
    // Copy the handler: it may release or load videos, which changes the map.
    std::function<void()> call;
    switch (answer) {
        case Answer::Loaded:
            if (video.state != State::Loading) return;
            video.state = State::Loaded;
            call = video.listener.loaded;
            break;
        case Answer::Failed:
            if (video.state != State::Loading) return;
            video.state = State::Failed;
            // The handler may release this video, so `video` must not be used after the call; the
            // log line and the reason are made first.
            if (auto failed = video.listener.failedToLoad) {
                const std::string reason = initialized_ ? (video.adUnit.empty() ? "no ad unit" : "no fill") : "not initialised";
                LogInfo("rewarded video: load for \"" + video.adUnit + "\" failed: " + reason);
                failed(reason);
            }
            return;
        case Answer::Earned: call = video.listener.earned; break;
        case Answer::Closed:
            // Needed for a show without a presenter, which never passes through Finished;
            // otherwise the state is Done already.
            video.state = State::Done;
            call = video.listener.closed;
            break;
        case Answer::Started: return;
    }
    if (call) call();
}

}  // namespace qm
