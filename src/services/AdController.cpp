/*
 * Keeps one rewarded video at hand by working through a list of ad networks read from a resource.
 * GetAdPlan reads the list, FindNextAd steps curAd through it and LoadAd requests a video; the
 * answers come back through OnVideoEvent to ReportAdAction, which offers the video, pays for it or
 * moves on. When the list runs out, a timer reads it again. isAvailable, isWatching and claimOpen_
 * hold the state of the current video, and load_ numbers the requests so that late answers can be
 * told apart. Delayed steps are routines kept by name in calls_.
 */
#include "services/AdController.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"
#include "services/AdContainer.h"
#include "services/AdHooks.h"
#include "services/AnalyticsManager.h"

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

AdController::AdController(RewardedVideoService* service, const Resources* resources, uint64_t seed)
    : random(seed ^ 0x5EEDAD5ull), service_(service), resources_(resources) {}

// A second controller leaves here, before it is marked to survive scene changes.
void AdController::Awake() {
    if (!world().ClaimSingleOrLeave(this)) return;
    world().DontDestroyOnLoad(&gameObject());
}

void AdController::Start() {
    if (world().Single<AdController>() != this || !service_) return;
    // The service may answer after this object is destroyed, so the callback holds a handle and
    // not `this`.
    Handle<AdController> self(this);
    service_->Initialize([self] {
        if (self) self->GetAdPlan();
    });
}

void AdController::OnDestroy() {
    // A surplus controller that left in Awake must not unregister the one in use.
    if (world().Single<AdController>() != this) return;
    ReleaseVideo();
    world().UnregisterSingle(this);
}

void AdController::GetAdPlan() {
    // A direct call replaces the one on the timer; otherwise the plan would soon be read a second
    // time.
    CancelCall("GetAdPlan");
    // The video being watched stays until it is over; its end reads the plan again.
    if (isWatching) return;
    isAvailable = false;
    // FindNextAd increments before loading, so -1 makes the new plan start at its first entry.
    curAd = -1;
    StopRoutine(planRoutine_);
    planRoutine_ = StartRoutine(WaitForAdPlan());
}

Routine AdController::WaitForAdPlan() {
    co_await NextFrame();
    nlohmann::json ads = nlohmann::json::array();
    if (std::optional<std::string> text = resources_ ? resources_->ReadText(kPlanResource) : std::nullopt) {
        // Parsing with exceptions off returns a discarded value for bad JSON. That and a missing
        // resource both end as an empty plan.
        ads = nlohmann::json::parse(*text, nullptr, false);
        if (ads.is_discarded()) {
            LogError(std::string("AdController: the ad plan \"") + kPlanResource + "\" is not JSON; no ads are loaded");
            ads = nlohmann::json::array();
        }
    }
    // Storing the follow-up routine lets GetAdPlan stop it too, even during the wait before the
    // first load.
    planRoutine_ = StartRoutine(ParseAdPlan(std::move(ads)));
}

// Accepts an array or an object, whose values are then the entries. Entries that are not objects
// are skipped, and missing or non-string fields become empty text. Networks that cannot be loaded
// stay in the plan; LoadAd steps over them.
std::vector<AdNetwork> AdController::ReadPlan(const nlohmann::json& ads) {
    std::vector<AdNetwork> plan;
    if (!ads.is_array() && !ads.is_object()) return plan;
    auto text = [](const nlohmann::json& entry, const char* key) {
        auto it = entry.find(key);
        return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    for (const nlohmann::json& entry : ads) {
        if (!entry.is_object()) continue;
        AdNetwork ad{text(entry, "ad_id"), text(entry, "network"), {}};
        if (ad.network == kLoadableNetwork) {
            auto settings = entry.find("settings");
            if (settings != entry.end() && settings->is_object()) ad.adUnit = text(*settings, "reward_ad_unit_id");
            // Removes backslashes still in the text after parsing: `unit\/7` becomes `unit/7`.
            ad.adUnit.erase(std::remove(ad.adUnit.begin(), ad.adUnit.end(), '\\'), ad.adUnit.end());
        }
        plan.push_back(std::move(ad));
    }
    return plan;
}

Routine AdController::ParseAdPlan(nlohmann::json ads) {
    adNetwork = ReadPlan(ads);
    if (!adNetwork.empty()) {
        // The delay applies to the first filled plan; later ones load at once.
        if (!isInited) {
            isInited = true;
            co_await WaitRealSeconds(kFirstLoadDelay);
        }
        FindNextAd();
    }
    CallLater("CheckAdPlan", static_cast<float>(adPlanCheckTimer), &AdController::CheckAdPlan, true);
}

void AdController::CheckAdPlan() {
    // Leaves a video that is ready or playing alone, since reading the plan would clear
    // isAvailable.
    if (isInited && !isWatching && !isAvailable) GetAdPlan();
}

// With two networks curAd goes from -1 to 0 to 1; the next call finds 2 >= 2 and schedules a new
// plan instead of loading.
void AdController::FindNextAd() {
    if (isWatching) return;  // a plan read in flight when the show began must not drop the video
    if (curAd + 1 >= static_cast<int>(adNetwork.size())) {
        StartTimerForNewPlan(kPlanExhaustedDelay);
        return;
    }
    ++curAd;
    LoadAd();
}

void AdController::StartTimerForNewPlan(float timer) {
    isAvailable = false;
    CallLater("GetAdPlan", timer, &AdController::GetAdPlan, false);
}

void AdController::ReleaseVideo() {
    if (service_ && rewardedAd) service_->Release(rewardedAd);
    rewardedAd = 0;
}

void AdController::DropVideo() {
    // Must be read before ReleaseVideo sets rewardedAd to 0.
    const bool had = rewardedAd != 0;
    ReleaseVideo();
    isAvailable = false;
    // An offer of the dropped video could only fail when pressed.
    Game* game = had ? world().Single<Game>() : nullptr;
    if (game && game->adContainer && game->adContainer->OpenPopup()) game->adContainer->Close();
}

// Needs curAd to be a valid index into adNetwork, which FindNextAd ensures.
void AdController::LoadAd() {
    isWatching = false;
    // The previous video is given up: whatever it still reports is stale.
    DropVideo();
    // Callbacks of the previous request carry the old number, and OnVideoEvent discards them from
    // here on.
    ++load_;
    claimOpen_ = false;
    const AdNetwork& ad = adNetwork[static_cast<size_t>(curAd)];
    if (ad.network == kLoadableNetwork && service_) {
        Handle<AdController> self(this);
        const uint64_t load = load_;
        // Captures the number of this request by value. `action` is kept as a bare pointer, which
        // holds because string literals are passed.
        auto relay = [self, load](const char* action) {
            return [self, load, action] {
                if (self) self->OnVideoEvent(load, action);
            };
        };
        RewardedVideoService::Listener listener;
        listener.loaded = relay("loaded");
        listener.earned = relay("watched");
        listener.closed = relay("closed");
        listener.failedToLoad = [self, load](const std::string&) {
            if (self) self->OnVideoEvent(load, "not_filled");
        };
        rewardedAd = service_->Load(ad.adUnit, std::move(listener));
    } else {
        // Recurses through networks that cannot be loaded until one can or the plan is used up.
        FindNextAd();
    }
    // After such a recursion each level gets here; replacing the pending call leaves a single
    // check.
    CallLater("CheckIfAdIsLoaded", static_cast<float>(adCheckLoadedTimer), &AdController::CheckIfAdIsLoaded, true);
}

void AdController::OnVideoEvent(uint64_t load, const char* action) {
    if (load != load_) return;  // a load the controller has moved past
    ReportAdAction(action);
}

void AdController::CheckIfAdIsLoaded() {
    if (!isInited || isWatching || isAvailable) return;
    // The window has passed: whatever this load answers from now on is stale.
    DropVideo();
    ++load_;
    ReportAdAction("not_filled");
}

// CheckIfAdIsLoaded and ShowAd call this directly for outcomes the service did not report. Unknown
// actions are ignored.
void AdController::ReportAdAction(const std::string& action) {
    if (action == "loaded") {
        isAvailable = true;
        ShowTeaser();
    } else if (action == "watched") {
        // One claim per show: a repeated "watched" would pay twice.
        if (!claimOpen_) return;
        claimOpen_ = false;
        isAvailable = false;
        if (Game* game = world().Single<Game>(); game && game->adContainer) game->adContainer->ClaimReward();
        // Has to precede GetAdPlan, which returns early while isWatching is set.
        isWatching = false;
        GetAdPlan();
        if (AnalyticsManager* analytics = world().Single<AnalyticsManager>()) analytics->LogEvent("finished_ad");
        if (DataManager* dm = world().Single<DataManager>()) dm->SendStats("&type=watched_ad");
    } else if (action == "not_filled") {
        FindNextAd();
    } else if (action == "closed") {
        claimOpen_ = false;
        isAvailable = false;
        isWatching = false;
        // After "watched", GetAdPlan has set curAd to -1, so the "closed" that follows leaves
        // loading to the plan being read. A video closed without a reward still has its index and
        // moves on to the next network.
        if (curAd >= 0) FindNextAd();
    }
}

void AdController::ShowTeaser() {
    const EnemySpawner* spawner = world().Single<EnemySpawner>();
    if ((spawner && spawner->waveActive) || AdHooks::TutorialRunning(world())) return;
    if (isWatching) {
        StartTimerForNewAd();
        return;
    }
    if (Game* game = world().Single<Game>(); game && game->adContainer) game->adContainer->ShowAd();
}

void AdController::StartTimerForNewAd() {
    // A teaser already pending keeps its time, so repeated calls do not push it back.
    CallLater("ShowTeaser", random.Range(kTeaserDelayMin, kTeaserDelayMax), &AdController::ShowTeaser, false);
}

void AdController::ShowAd() {
    // Set first, so that plan reads and load checks leave the video alone from here on.
    isWatching = true;
    CancelCall("CheckIfAdIsLoaded");
    const bool admob = curAd >= 0 && curAd < static_cast<int>(adNetwork.size()) &&
                       adNetwork[static_cast<size_t>(curAd)].network == kLoadableNetwork;
    const bool shown = admob && service_ && service_->IsLoaded(rewardedAd) && service_->Show(rewardedAd);
    if (AnalyticsManager* analytics = world().Single<AnalyticsManager>()) analytics->LogEvent("watch_ad");
    if (shown) {
        // ReportAdAction pays only while this is set, so "watched" counts solely for a video that
        // was shown.
        claimOpen_ = true;
    } else {
        // Nothing to show: counted as closed, so the controller loads the next video instead of
        // waiting in the watching state for an answer that never comes.
        LogWarning("AdController.ShowAd: no loaded video to show; counted as closed");
        ReportAdAction("closed");
    }
}

// Holds at most one pending call per name. With `replace` the new delay wins; without it the
// pending call stays and the new one is ignored.
void AdController::CallLater(const std::string& name, float seconds, void (AdController::*call)(), bool replace) {
    if (replace) CancelCall(name);
    if (IsPending(name)) return;
    const RoutineId id = StartRoutine(RealTimeCall(name, seconds, call));
    if (!id.IsNull()) calls_[name] = id;
}

void AdController::CancelCall(const std::string& name) {
    auto it = calls_.find(name);
    if (it == calls_.end()) return;
    StopRoutine(it->second);
    calls_.erase(it);
}

// `name` is taken by value because the routine outlives the caller's string.
Routine AdController::RealTimeCall(std::string name, float seconds, void (AdController::*call)()) {
    co_await WaitRealSeconds(seconds);
    // Erased before the call, so that the method can schedule itself again under this name, and so
    // that GetAdPlan's CancelCall does not stop the routine it is running in.
    calls_.erase(name);
    (this->*call)();
}

}  // namespace qm
